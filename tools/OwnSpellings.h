#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::dicbuild {

// Words people spell their own way, from the reviewed table
// data/own-spellings.tsv (built into the tool):
//
//   devanagari TAB roman TAB kind [TAB english headwords, comma-separated]
//
// kind "loan": an English word Hindi uses, written as English (इंजन:
// engine); kind "word": a Hindi word written as Hindi speakers write it,
// f, z, kh, gh, q for the Perso-Arabic sounds (साफ: saaf, जहाज: jahaaz).
// A row stands for every spelling variant of its word (variantKey). A row
// that names English headwords is a homograph (बस is "enough" and "bus"):
// it applies only in the lines of those headwords.
class OwnSpellings {
public:
    struct Row {
        std::u32string hindi;
        std::string roman;
        bool loan = false;
        std::vector<std::string> onlyFor; // empty: everywhere
    };

    // Throws std::runtime_error naming a malformed line or a word given
    // twice with two spellings.
    explicit OwnSpellings(std::string_view text);

    // The spelling of a word that rows without headwords give; empty if none.
    std::string_view spelling(std::u32string_view word) const;

    // The rows that apply only in the lines of `headword` (any case).
    std::vector<const Row *> homographsFor(std::string_view headword) const;

    const std::vector<Row> &rows() const { return m_rows; }

    // The table built into velmora-dicbuild.
    static const OwnSpellings &bundled();

private:
    std::vector<Row> m_rows;
    std::map<std::u32string, std::size_t> m_everywhere; // variant key -> row
};

// OwnSpellings::bundled().spelling(word).
std::string_view ownSpelling(std::u32string_view word);

// A meaning with the homograph loans of its headword written as English:
// the Roman form `light` of each row's word, as a whole word, becomes the
// row's spelling when the line was written from that word (hindiWords).
std::string withHomographLoans(std::string meaning, std::string_view headword,
    const std::vector<std::u32string> &hindiWords, const OwnSpellings &table);

// A sound-alike key of a Latin-script word, to find English loans in the
// romanized meanings: consonants only (an initial vowel as "V"), c, g
// before e, i, y read as s and j, ph as f, w as v, z as j, q and ck as k, x
// as ks, "tion" as shn, h after a letter dropped, doubled letters once. bus
// and bas, bread and bred, engine and injan, taxi and taiksi share a key.
std::string soundKey(std::string_view word);

} // namespace velmora::dicbuild
