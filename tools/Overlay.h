#pragma once

#include "tools/Selection.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::dicbuild {

class WordFrequency;

// The everyday overlay, a reviewed text file of one line per dictionary
// line (data/everyday-overlay.tsv):
//
//   headword TAB code TAB meaning TAB example TAB devanagari
//
// The meaning is Roman-script Hindi, senses separated by "; ". It goes
// first, and the source's senses that it does not repeat follow it; a
// meaning that begins with "=" replaces the source's senses instead (for the
// source's plain errors). A line whose headword (exact, letter case
// included) and code are not in the source adds that line. A "*" after the
// code lists the line before the headword's others (train the railway
// before train to teach). The example may be empty. The last field is the
// meaning in Devanagari, reviewed beside it: the same senses and the same
// words in each, in the same order, without the "=". Blank lines and lines
// starting with '#' are comments.
class Overlay {
public:
    struct Line {
        int number = 0; // in the file, from 1
        std::string headword;
        std::string code;
        std::string meaning; // without the "="
        std::string example;
        std::string devanagari; // UTF-8, sense for sense and word for word the meaning
        bool replaces = false;
        bool first = false; // listed before the headword's other lines
    };

    // Throws std::runtime_error naming the line for a malformed one (not
    // five fields, a code the program does not know, a character outside
    // printable ASCII before the last field, a Devanagari field that is
    // empty, holds other letters or does not match the meaning's senses and
    // words, a headword given twice with one code).
    explicit Overlay(std::string_view text = {});

    // Applies every line; entries it touches or adds are pinned (always
    // kept). Returns the lines that changed nothing, so that stale ones are
    // seen; changed counts the others.
    std::vector<Line> apply(
        std::vector<DicEntry> &entries, const WordFrequency &frequency, int *changed = nullptr) const;

    const std::vector<Line> &lines() const { return m_lines; }

private:
    std::vector<Line> m_lines;
};

// The reviewed household list (data/household-words.tsv), "domain TAB
// word" a line, '#' comments: the words, lower case, each with its domain.
// Throws std::runtime_error naming a malformed line.
std::map<std::string, std::string> householdWords(std::string_view text);

} // namespace velmora::dicbuild
