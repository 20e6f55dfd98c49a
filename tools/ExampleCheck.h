#pragma once

#include "tools/Selection.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::dicbuild {

class EnglishWords;
class WordNet;

// One word of an example corrected, capitalised or left alone.
struct ExampleWord {
    std::string headword;
    std::string word; // as the example wrote it
    std::string result; // its correction; empty for a word left
    std::string nearest; // the nearest candidates, joined by "/" (the reviewed correction's: "reviewed")
};

struct ExampleReport {
    int corrected = 0; // misspelt words corrected
    int capitalised = 0; // names written small given their capital (of corrected)
    int leftAmbiguous = 0; // misspelt words left: no single correction
    int replaced = 0; // examples replaced by WordNet's
    int leftMisspelt = 0; // examples still holding a word the spellers reject (no single correction)
    int leftFragments = 0; // examples of three words or fewer kept: WordNet has none
    int leftWithoutHeadword = 0; // examples kept that do not use the headword: WordNet has none
    std::vector<ExampleWord> corrections; // every word corrected or capitalised, in file order
    std::vector<ExampleWord> leftAlone; // every misspelt word left, with its candidates
};

// The optimal string alignment distance: insertions, deletions,
// substitutions and swaps of two neighbouring letters, each 1.
int editDistance(std::string_view a, std::string_view b);

// Whether an example uses the headword or a form of it: each word of the
// headword begins a word of the example, a final e or y of it dropped
// (colour: coloured; carry: carried), letter case ignored.
bool usesHeadword(std::string_view example, std::string_view headword);

// The English example a teacher would sign, from the line's own:
// 1. every lower-case word both spellers reject (and the reviewed list does
//    not allow) is capitalised when it is a name (india, krishna), else
//    replaced by its reviewed correction (recieved: received), else
//    corrected only when one word is meant: of the large word lists' words
//    and the spellers' suggestions at edit distance 1 or 2 (two words where
//    they were run together: at least), the nearest, commoner than each
//    other as near by two list sizes, beginning with the same letter, and a
//    form of the headword for a word that begins like it; otherwise it is
//    left (apetite: appetite and petite). The parts of a contraction are
//    judged whole (isn't, I've);
// 2. an example that then does not use the headword, or has three words or
//    fewer, takes WordNet's example for the word where it has one of four
//    words or more, else another line's example that uses the word;
//    a borrowed example is checked as in 1;
// 3. a contraction missing its n takes it (does't), the first letter is
//    capitalised and a full stop ends a sentence that
//    ends in a letter or digit.
// Nothing else is rewritten.
// `others` gives, for a word, another line's example (four words or more)
// that uses it; it is asked when WordNet has none.
std::string checkExample(const DicEntry &entry, const EnglishWords &english, const WordNet *wordnet,
    const std::map<std::string, std::string> &others, ExampleReport &report);

// Word (lower case) -> the first example of four words or more using it,
// of these lines.
std::map<std::string, std::string> examplesByWord(const std::vector<DicEntry> &lines);

} // namespace velmora::dicbuild
