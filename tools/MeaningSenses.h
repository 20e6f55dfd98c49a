#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::dicbuild {

struct DicEntry;

// A line's meaning is kept twice: in Roman script (what Complete.dic shows)
// and in Devanagari (what a Hindi voice can read). Both are senses joined
// by "; ", each sense words joined by ", ", the same senses and words in
// the same order. Every build step that drops, merges or reorders senses or
// words does so on both through these pieces; only the Roman spelling of a
// word ever changes on its own.
struct MeaningPiece {
    std::string roman;
    std::string devanagari; // empty when the Devanagari is not known
};

// The pieces of a meaning split at a separator ("; " for senses, ", " for
// the words of a sense). When the Devanagari does not split into as many
// pieces, every piece's Devanagari is empty: better none than a wrong one.
std::vector<MeaningPiece> splitMeaning(
    std::string_view roman, std::string_view devanagari, std::string_view separator);

// The pieces joined again, each side on its own.
MeaningPiece joinMeaning(const std::vector<MeaningPiece> &pieces, std::string_view separator);

// Whether the Devanagari has the Roman's senses and words, each sense and
// word present (not empty).
bool devanagariLinesUp(std::string_view roman, std::string_view devanagari);

// Appends the senses of `from` that `into` lacks (by their Roman text),
// with their Devanagari, and takes its example when `into` has none.
void mergeEntry(DicEntry &into, const DicEntry &from);

} // namespace velmora::dicbuild
