/*
 * Keeps a meaning's Roman and Devanagari sides in step while they are split into pieces, joined
 * again and merged. splitMeaning pairs the pieces only when both sides split into the same number
 * of pieces. devanagariLinesUp checks that pairing at the level of both senses and words, and
 * mergeEntry uses the split and join functions to combine two entries' senses.
 */
#include "tools/MeaningSenses.h"

#include "tools/Selection.h"
#include "tools/Utf8.h"

#include <algorithm>

namespace velmora::dicbuild {

std::vector<MeaningPiece> splitMeaning(
    std::string_view roman, std::string_view devanagari, std::string_view separator)
{
    const std::vector<std::string_view> r = splitText(roman, separator);
    const std::vector<std::string_view> d = splitText(devanagari, separator);
    // If "a; b" is paired with a single Devanagari sense, the counts are 2 and 1. Both pieces then
    // get an empty Devanagari.
    const bool pairs = d.size() == r.size();
    std::vector<MeaningPiece> out;
    out.reserve(r.size());
    for (std::size_t i = 0; i < r.size(); ++i)
        out.push_back({ std::string(r[i]), pairs ? std::string(d[i]) : std::string() });
    return out;
}

MeaningPiece joinMeaning(const std::vector<MeaningPiece> &pieces, std::string_view separator)
{
    MeaningPiece out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            out.roman += separator;
            out.devanagari += separator;
        }
        out.roman += pieces[i].roman;
        out.devanagari += pieces[i].devanagari;
    }
    return out;
}

bool devanagariLinesUp(std::string_view roman, std::string_view devanagari)
{
    const std::vector<std::string_view> r = splitText(roman, "; ");
    const std::vector<std::string_view> d = splitText(devanagari, "; ");
    // Only the Devanagari words are checked for blanks; a blank Roman word is not caught here.
    if (r.size() != d.size())
        return false;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::vector<std::string_view> rw = splitText(r[i], ", ");
        const std::vector<std::string_view> dw = splitText(d[i], ", ");
        if (rw.size() != dw.size()
            || std::any_of(dw.begin(), dw.end(), [](std::string_view w) { return trimmed(w).empty(); }))
            return false;
    }
    return true;
}

void mergeEntry(DicEntry &into, const DicEntry &from)
{
    std::vector<MeaningPiece> have = splitMeaning(into.meaning, into.devanagari, "; ");
    // A sense counts as a duplicate only when its Roman text matches exactly. The new senses are
    // added after those of into, in the order they appear in from.
    for (MeaningPiece &sense : splitMeaning(from.meaning, from.devanagari, "; "))
        if (std::none_of(
                have.begin(), have.end(), [&](const MeaningPiece &h) { return h.roman == sense.roman; }))
            have.push_back(std::move(sense));
    const MeaningPiece meaning = joinMeaning(have, "; ");
    into.meaning = meaning.roman;
    into.devanagari = meaning.devanagari;
    if (into.example.empty())
        into.example = from.example;
    into.hindiWords.insert(from.hindiWords.begin(), from.hindiWords.end());
    into.pinned = into.pinned || from.pinned;
}

} // namespace velmora::dicbuild
