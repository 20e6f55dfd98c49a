#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::dicbuild {

// Devanagari letters: consonants (with the precomposed nukta letters), the
// plain letter of a nukta letter, the nasal consonants, the vowel signs.
bool isConsonant(char32_t c);
char32_t withoutNukta(char32_t c);
bool isNasalConsonant(char32_t c);
bool isVowelSign(char32_t c);

// One form for the spelling variants of a Hindi word, so that they count as
// one word: no nukta, anusvara for chandrabindu and for a nasal consonant
// joined by halant, no joiners, and the common misspellings (see the
// definition). With retroflexAsDental, ट ठ ड ढ are written त थ द ध.
std::u32string variantKey(std::u32string_view word, bool retroflexAsDental = false);

// Of a set of Hindi words, those whose light spelling is shared with
// another word: they take the full spelling. Spelling variants of one word
// (with or without nukta, chandrabindu or anusvara, a half nasal) are one
// word. remaining, when given, receives how many Roman forms still stand for
// two words after that.
std::set<std::u32string> spellingCollisions(const std::set<std::u32string> &words, int *remaining = nullptr);

// How many Roman forms stand for two or more of the words. Roman Hindi has
// no everyday letters for the retroflex consonants (ट ठ ड ढ against त थ द
// ध: baat is बात and बाट); without retroflexPairs, words apart only in those
// count as one.
// forms, when given, receives each such Roman form with its words.
int countSpellingCollisions(const std::set<std::u32string> &words,
    const std::set<std::u32string> *fullSpelling, bool retroflexPairs = true,
    std::vector<std::string> *forms = nullptr);

// The Roman forms that tell one Hindi word apart least: long vowels as
// short (aa, ee, oo as a, i, u), z as j, f as ph, w as v, q as k. Two forms
// with one fold are spellings of one word, unless the converter writes
// both for two words (maarna "kill", marna "die").
std::string foldSpelling(std::string_view roman);

// The words of one Hindi word written two ways, each as "form/form...":
// words the converter writes two ways (converter: Hindi word -> its Roman
// form: जहाज and जहाज़ as jahaj and jahaz),
// and shown Roman words (tokens) the converter never writes whose fold is
// that of a form it does (the overlay's shaadi beside the converter's
// shadi). One word here is one spelling but for the nukta: दिन and दीन are two.
std::vector<std::string> twoSpellings(
    const std::map<std::u32string, std::string> &converter, const std::set<std::string> &tokens);

// Overlay words spelled two ways (saaman, saamaan): groups of one fold
// whose forms are not all forms the converter writes for distinct words.
std::vector<std::string> spellingDrift(
    const std::set<std::string> &overlayTokens, const std::set<std::string> &converterForms);

// The lower-case words of a Roman text, as a set.
std::set<std::string> romanWords(std::string_view text);

} // namespace velmora::dicbuild
