/*
 * Turns dictionary entries into the bytes of two files: a "||"-separated line per entry ending in
 * CR LF, and a tab-separated Devanagari line per entry ending in LF. Both file functions join
 * their per-line results in the order given, so the two outputs match line for line. Every
 * validation failure throws std::invalid_argument naming the headword.
 */
#include "tools/DicWriter.h"

#include "tools/MeaningSenses.h"

#include <algorithm>
#include <stdexcept>

namespace velmora::dicbuild {

namespace {

void check(std::string_view field, std::string_view name, bool mayBeEmpty, const DicEntry &entry)
{
    if (field.empty() && !mayBeEmpty)
        throw std::invalid_argument(
            std::string("empty ") + std::string(name) + " in entry " + entry.headword);
    if (!isPrintableField(field))
        throw std::invalid_argument(
            std::string("bad character in the ") + std::string(name) + " of entry " + entry.headword);
}

} // namespace

bool isPrintableField(std::string_view field)
{
    // Excluding "|" keeps the "||" separator unambiguous, and bytes 0x80 and above also fail, so
    // UTF-8 text cannot reach Complete.dic.
    return std::all_of(field.begin(), field.end(), [](char c) { return c >= 0x20 && c <= 0x7E && c != '|'; });
}

std::string formatLine(const DicEntry &entry)
{
    check(entry.headword, "headword", false, entry);
    check(entry.code, "code", false, entry);
    check(entry.meaning, "meaning", false, entry);
    check(entry.example, "example", true, entry);
    return entry.headword + "||" + entry.code + "||" + entry.meaning + "||" + entry.example + "\r\n";
}

std::string formatFile(const std::vector<DicEntry> &lines)
{
    std::string out;
    for (const DicEntry &e : lines)
        out += formatLine(e);
    return out;
}

std::string formatDevanagariLine(const DicEntry &entry)
{
    std::vector<MeaningPiece> senses = splitMeaning(entry.meaning, entry.devanagari, "; ");
    for (MeaningPiece &sense : senses) {
        // A sense whose Devanagari does not line up is emptied before the control-character test,
        // so a mismatched sense never throws.
        if (!devanagariLinesUp(sense.roman, sense.devanagari))
            sense.devanagari.clear();
        // Bytes 0x80 and above pass because the Devanagari is UTF-8, while a tab or line break
        // would break the TAB/LF layout of the line.
        if (std::any_of(sense.devanagari.begin(), sense.devanagari.end(),
                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
            throw std::invalid_argument("a control character in the Devanagari of entry " + entry.headword);
    }
    return entry.headword + '\t' + joinMeaning(senses, "; ").devanagari + '\n';
}

bool devanagariComplete(const DicEntry &entry)
{
    return devanagariLinesUp(entry.meaning, entry.devanagari);
}

std::string formatDevanagariFile(const std::vector<DicEntry> &lines)
{
    std::string out;
    for (const DicEntry &e : lines)
        out += formatDevanagariLine(e);
    return out;
}

} // namespace velmora::dicbuild
