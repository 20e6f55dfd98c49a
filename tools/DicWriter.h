#pragma once

#include "tools/Selection.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::dicbuild {

// "headword||code||meaning||example" followed by CR LF. Throws
// std::invalid_argument when a field holds "|", a byte outside printable
// ASCII, or when the headword, code or meaning is empty.
std::string formatLine(const DicEntry &entry);

// Whether a text can be a field: printable ASCII without "|".
bool isPrintableField(std::string_view field);

// All lines, each ending with CR LF, the last one included.
std::string formatFile(const std::vector<DicEntry> &lines);

// The line of the Devanagari file for a line of Complete.dic:
// "headword TAB devanagari-meaning" followed by LF, UTF-8. The meaning has
// the Roman meaning's senses in their order; a sense whose Devanagari does
// not have the Roman sense's words is left empty, so that nothing reads a
// wrong word. Throws std::invalid_argument for a tab, line break or other
// control character in the Devanagari.
std::string formatDevanagariLine(const DicEntry &entry);

// Whether a line's Devanagari has every sense and word of its meaning.
bool devanagariComplete(const DicEntry &entry);

// The Devanagari file: one line per line of Complete.dic, in its order.
std::string formatDevanagariFile(const std::vector<DicEntry> &lines);

} // namespace velmora::dicbuild
