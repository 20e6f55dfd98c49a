#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace velmora::dicbuild {

// The word-forms file Velmora reads to answer an inflected word (went, geese)
// with its base form's entry: WordNet's suffix rules, then the forms of its
// exception lists whose base form is a headword of the dictionary and which
// are not headwords themselves (those are found directly). The format is
// described in dictionary/Morphology.h.

// WordNet's exception lists, in this order.
inline constexpr std::array<std::string_view, 4> ExceptionLists { "noun", "verb", "adj", "adv" };

// From the texts of noun.exc, verb.exc, adj.exc, adv.exc and of Complete.dic.
// `spellings` maps American spellings to British ones (color: colour): an
// American spelling whose British one is a headword is listed as its form,
// so that it finds the British headword.
std::string buildWordForms(const std::array<std::string_view, 4> &exceptionTexts,
    std::string_view dictionaryText, const std::map<std::string, std::string> &spellings = {});

// The same from the files in `wordnetDir`, the dictionary at
// `dictionaryPath` and the word lists of `wordListDir` (see EnglishWords);
// throws std::runtime_error when one cannot be read.
std::string buildWordForms(const std::string &wordnetDir, const std::string &dictionaryPath,
    const std::string &wordListDir = "/usr/share/dict");

} // namespace velmora::dicbuild
