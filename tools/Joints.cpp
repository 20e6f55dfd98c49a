/*
 * Reads a tab-separated table of prefix, second-element and suffix rows into Joints, and splits a
 * Devanagari word at the parts that fit it. The constructor rejects a malformed line by throwing
 * an error that names the line number. split walks every row once and remembers three things: the
 * longest prefix, the second element that starts earliest, and the longest suffix whose preceding
 * consonant is one of its stem letters. A second element replaces the prefix, so a split holds at
 * most one cut. bundled parses the built-in table once, on its first call.
 */
#include "tools/Joints.h"

#include "tools/JointsData.h"
#include "tools/SpellingVariants.h"
#include "tools/Utf8.h"

#include <stdexcept>

namespace velmora::dicbuild {

namespace {

// Consonants and independent vowels: the letters a part must keep.
bool isLetter(char32_t c)
{
    return isConsonant(c) || (c >= U'अ' && c <= U'औ') || c == U'ऋ';
}

std::size_t letters(std::u32string_view text)
{
    std::size_t count = 0;
    for (const char32_t c : text)
        count += isLetter(c) ? 1 : 0;
    return count;
}

// A cut may fall only before a letter, so that no sign is parted from it.
bool cutsBeforeALetter(std::u32string_view word, std::size_t at)
{
    // at 0 or at the word's end would leave one side empty, so neither counts as a cut.
    return at > 0 && at < word.size() && isLetter(word[at]);
}

} // namespace

Joints::Joints(std::string_view text)
{
    forEachTableRow(text, [&](int number, const std::vector<std::string_view> &f) {
        auto fail = [&](const std::string &why) {
            throw std::runtime_error("joints line " + std::to_string(number) + ": " + why);
        };
        if (f.size() < 2 || f.size() > 4 || (f[0] != "prefix" && f[0] != "second" && f[0] != "suffix"))
            fail("expected \"prefix\", \"second\" or \"suffix\", a Devanagari part, stem letters and a note, "
                 "separated by tabs");
        Row row;
        row.kind = f[0] == "prefix" ? Kind::Prefix : f[0] == "second" ? Kind::Second : Kind::Suffix;
        row.part = decodeUtf8(trimmed(f[1]));
        if (f.size() > 2)
            for (const char32_t c : decodeUtf8(trimmed(f[2])))
                if (c != U' ')
                    row.stemLetters.push_back(c);
        if (!hasDevanagari(row.part) || letters(row.part) == 0)
            fail("the part must be Devanagari letters");
        if (row.kind != Kind::Prefix && !isLetter(row.part.front()))
            fail("a second element or suffix begins with a letter");
        // The two sides must differ: a suffix row needs stem letters, and a prefix or second row
        // must have none.
        if ((row.kind == Kind::Suffix) == row.stemLetters.empty())
            fail("stem letters are given for suffixes, and only for them");
        m_rows.push_back(std::move(row));
    });
}

Joints::Split Joints::split(std::u32string_view word) const
{
    std::size_t prefixCut = 0;
    std::size_t secondCut = word.size();
    std::size_t keep = std::u32string::npos;
    std::size_t suffixLength = 0;
    for (const Row &row : m_rows) {
        const std::size_t length = row.part.size();
        if (row.kind == Kind::Prefix) {
            // The check against prefixCut keeps the longest prefix that fits. It must still leave
            // at least two letters after it.
            if (length > prefixCut && word.starts_with(row.part) && cutsBeforeALetter(word, length)
                && letters(word.substr(length)) >= 2)
                prefixCut = length;
        } else if (word.size() > length && word.ends_with(row.part)) {
            const std::size_t at = word.size() - length;
            if (!cutsBeforeALetter(word, at) || letters(word.substr(0, at)) < 2)
                continue;
            if (row.kind == Kind::Second) {
                // Taking the smallest start keeps the longest second element that fits.
                secondCut = std::min(secondCut, at);
            } else if (length > suffixLength && isConsonant(word[at - 1])
                && row.stemLetters.find(withoutNukta(word[at - 1])) != std::u32string::npos) {
                suffixLength = length;
                // keep points at the stem consonant just before the suffix. For a 6-code-point
                // word that ends in a 3-code-point suffix, at is 3 and keep is 2.
                keep = at - 1;
            }
        }
    }
    Split out;
    // A word with a second element is cut there only: what stands before it
    // is a word of its own (sangh-vadi, not san-ghavadi).
    if (prefixCut > 0 && secondCut == word.size())
        out.cuts.push_back(prefixCut);
    if (secondCut < word.size())
        out.cuts.push_back(secondCut);
    out.keep = keep;
    return out;
}

const Joints &Joints::bundled()
{
    // This function-local static is built on the first call only, and it throws there if the table
    // is malformed.
    static const Joints table(JointsTsv);
    return table;
}

} // namespace velmora::dicbuild
