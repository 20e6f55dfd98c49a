/*
 * Loads the own-spellings table and answers two lookups. spelling finds a Devanagari word's
 * spelling among rows that name no headwords, through a map keyed by variantKey. homographsFor
 * returns the rows named for an English headword, found by scanning every row. bundled builds the
 * built-in table once, on first use, and ownSpelling reads it. withHomographLoans respells
 * homograph words in a finished meaning, and soundKey reduces a Latin-script word to a rough
 * consonant key for matching loans.
 */
#include "tools/OwnSpellings.h"

#include "tools/OwnSpellingsData.h"
#include "tools/Romanizer.h"
#include "tools/SpellingVariants.h"
#include "tools/Utf8.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace velmora::dicbuild {

OwnSpellings::OwnSpellings(std::string_view text)
{
    forEachTableRow(text, [&](int number, const std::vector<std::string_view> &f) {
        auto fail = [&](const std::string &why) {
            throw std::runtime_error("own spellings line " + std::to_string(number) + ": " + why);
        };
        // There must be three or four fields, the third exactly "loan" or "word"; the thrown
        // message carries the row number that forEachTableRow passes.
        if (f.size() < 3 || f.size() > 4 || (f[2] != "loan" && f[2] != "word"))
            fail(
                "expected devanagari, roman, \"loan\" or \"word\" and optional headwords, separated by tabs");
        Row row { decodeUtf8(f[0]), std::string(f[1]), f[2] == "loan", {} };
        if (!hasDevanagari(row.hindi) || row.roman.empty() || hasDevanagari(f[1]))
            fail("a Devanagari word and its Roman spelling are needed");
        // Headwords are split on commas, trimmed and lower-cased, to match the lower-cased lookup
        // in homographsFor.
        if (f.size() == 4)
            for (const std::string_view word : splitText(f[3], ","))
                row.onlyFor.push_back(asciiLower(trimmed(word)));
        // Only rows without headwords enter m_everywhere, and the first row for a variant key
        // keeps the slot. A later variant spelled alike is still stored in m_rows but is never
        // what spelling returns; one spelled differently throws.
        if (row.onlyFor.empty()) {
            // Variants of one word may each have a row, spelled alike.
            const auto [it, added] = m_everywhere.try_emplace(variantKey(row.hindi), m_rows.size());
            if (!added && m_rows[it->second].roman != row.roman)
                fail("the word is given twice, spelled " + m_rows[it->second].roman + " and " + row.roman);
        }
        m_rows.push_back(std::move(row));
    });
}

std::string_view OwnSpellings::spelling(std::u32string_view word) const
{
    const auto it = m_everywhere.find(variantKey(word));
    // The view points into m_rows, so it stays valid only while this table lives; for bundled that
    // is the whole program.
    return it == m_everywhere.end() ? std::string_view() : std::string_view(m_rows[it->second].roman);
}

std::vector<const OwnSpellings::Row *> OwnSpellings::homographsFor(std::string_view headword) const
{
    const std::string h = asciiLower(headword);
    std::vector<const Row *> out;
    // Rows come back in table order.
    for (const Row &row : m_rows)
        if (std::find(row.onlyFor.begin(), row.onlyFor.end(), h) != row.onlyFor.end())
            out.push_back(&row);
    return out;
}

const OwnSpellings &OwnSpellings::bundled()
{
    // A function-local static built from the embedded text on the first call, so a malformed
    // embedded table throws from that call.
    static const OwnSpellings table(OwnSpellingsTsv);
    return table;
}

std::string_view ownSpelling(std::u32string_view word)
{
    return OwnSpellings::bundled().spelling(word);
}

std::string soundKey(std::string_view word)
{
    std::string w;
    for (const char c : word)
        if (std::isalpha(static_cast<unsigned char>(c)))
            w.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // The search resumes after the inserted text, so a replacement is never scanned again: x
    // becomes ks once.
    auto replaceAll = [&](std::string_view from, std::string_view to) {
        for (std::size_t at = w.find(from); at != std::string::npos; at = w.find(from, at + to.size()))
            w.replace(at, from.size(), to);
    };
    // Done before the letter rules so the t or s is not read alone: "nation" becomes "nashn", then
    // key "nsn".
    replaceAll("tion", "shn");
    replaceAll("sion", "shn");
    replaceAll("ph", "f");
    replaceAll("ck", "k");
    replaceAll("x", "ks");
    static constexpr std::string_view vowels = "aeiouy";
    std::string key;
    for (std::size_t i = 0; i < w.size(); ++i) {
        char c = w[i];
        const char next = i + 1 < w.size() ? w[i + 1] : 0;
        // Softness is judged on the rewritten word: "engine" gives V, n, j (g before i), n, so
        // "Vnjn", the same key as "injan".
        const bool soft = next == 'e' || next == 'i' || next == 'y';
        if (c == 'c')
            c = soft ? 's' : 'k';
        else if (c == 'g' && soft)
            c = 'j';
        else if (c == 'w')
            c = 'v';
        else if (c == 'z')
            c = 'j';
        else if (c == 'q')
            c = 'k';
        // y counts as a vowel, and only a vowel at the start leaves a mark, "V".
        if (vowels.find(c) != std::string_view::npos) {
            if (i == 0)
                key.push_back('V');
            continue;
        }
        // An h after any letter goes, so "kh", "bh" and "sh" keep only their first letter; only an
        // initial h stays.
        if (c == 'h' && i > 0)
            continue;
        // Equal consonants are written once even across a dropped vowel: "bab" gives "b".
        if (key.empty() || key.back() != c)
            key.push_back(c);
    }
    return key;
}

std::string withHomographLoans(std::string meaning, std::string_view headword,
    const std::vector<std::u32string> &hindiWords, const OwnSpellings &table)
{
    // For each homograph row of the headword, only Devanagari words of this line with the row's
    // variant key are respelled.
    for (const OwnSpellings::Row *row : table.homographsFor(headword)) {
        const std::u32string key = variantKey(row->hindi);
        for (const std::u32string &word : hindiWords) {
            if (variantKey(word) != key)
                continue;
            // The light spelling, as the meaning has it, replaced as a whole word.
            const std::string light = romanizeWord(word);
            // A match counts only when it is bounded by non-letters in ASCII: in "bas-stop" it is
            // replaced, while in "basti" it is skipped.
            for (std::size_t at = meaning.find(light); at != std::string::npos;
                 at = meaning.find(light, at + 1)) {
                const std::size_t end = at + light.size();
                const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(meaning[at - 1]));
                const bool ends
                    = end == meaning.size() || !std::isalpha(static_cast<unsigned char>(meaning[end]));
                if (starts && ends)
                    meaning.replace(at, light.size(), row->roman);
            }
        }
    }
    return meaning;
}

} // namespace velmora::dicbuild
