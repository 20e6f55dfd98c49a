#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::dicbuild {

// Where a Hindi word is made of parts that speakers say as parts, from the
// reviewed table data/joints.tsv (built into the tool):
//
//   kind TAB devanagari TAB [stem letters] TAB note
//
// kind "prefix" (प्र, परि, उप...) and kind "second" (the second element of a
// compound: गणना, नायक, महल) cut the word: schwa deletion runs in each part
// as in a word of its own (pra-chalan, not prach-lan; jan-ganana). Kind
// "suffix" keeps the inherent vowel of the letter before it, which is the
// suffix's own a- (गण-अना: ganana, not ganna "sugarcane"); it applies only
// after the stem letters given (न ण for the n+n joints). A part must leave
// at least two letters of its own on the other side.
class Joints {
public:
    enum class Kind { Prefix, Second, Suffix };
    struct Row {
        Kind kind = Kind::Prefix;
        std::u32string part;
        std::u32string stemLetters; // suffix rows: the letters the stem may end in
    };

    // The joints of one word: cuts where schwa deletion starts afresh, and
    // the position of the letter whose inherent vowel stays (npos if none).
    struct Split {
        std::vector<std::size_t> cuts; // code-point positions, ascending
        std::size_t keep = std::u32string::npos;
    };

    // Throws std::runtime_error naming a malformed line.
    explicit Joints(std::string_view text);

    // The longest prefix, second element and suffix rows that fit the word.
    Split split(std::u32string_view word) const;

    const std::vector<Row> &rows() const { return m_rows; }

    // The table built into velmora-dicbuild.
    static const Joints &bundled();

private:
    std::vector<Row> m_rows;
};

} // namespace velmora::dicbuild
