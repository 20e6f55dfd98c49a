#pragma once

#include "tools/Selection.h"

#include <map>
#include <string>
#include <vector>

namespace velmora::dicbuild {

class EnglishWords;
class WordFrequency;

struct RespellReport {
    std::map<std::string, std::string> toBritish; // source headword -> British headword
    std::map<std::string, std::string> corrected; // misspelt source headword -> the word meant
    std::vector<std::string> misspelt; // misspelt with several words one edit away: ranked last
};

// The dictionary's house spelling of its headwords, before selection:
// an American spelling becomes the British one (color: colour), counted as
// one word with it (WordNet's counts of both together); a lower-case
// headword no English word list or speller knows that is one edit from
// one word of the large lists commoner than the others that the spellers
// suggest first too, is that word (matress: mattress, not matres),
// and one that is one edit from several is marked misspelt (selected only when nothing
// better is left). Lines that then share a headword and code are merged,
// the first keeping its place. Every entry also gets its word-list tier
// (a phrase WordNet counts: that of its rarest word; other phrases 0).
RespellReport respellHeadwords(
    std::vector<DicEntry> &entries, const EnglishWords &english, const WordFrequency &frequency);

} // namespace velmora::dicbuild
