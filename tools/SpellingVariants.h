#pragma once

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

} // namespace velmora::dicbuild
