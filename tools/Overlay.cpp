/*
 * Parses the everyday overlay text into checked Line records and merges them into the dictionary
 * entries. The constructor cuts each row into five tab-separated fields and turns the '*' and '='
 * markers into flags. It throws, naming the row's line number, when the fields, code, characters
 * or Devanagari senses do not check out. apply finds each line's entry by exact headword and code.
 * It either appends a new pinned entry or puts the overlay's senses first, keeping the source
 * words it does not repeat, and it returns the lines that changed nothing.
 */
#include "tools/Overlay.h"

#include "tools/DicWriter.h"
#include "tools/PartOfSpeech.h"
#include "tools/Utf8.h"
#include "tools/WordFrequency.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace velmora::dicbuild {

namespace {

// Joins with "; ", the separator meanings are split on, so {"ghar", "makaan"} becomes "ghar;
// makaan"; an empty vector gives an empty string.
std::string joined(const std::vector<std::string> &senses)
{
    std::string out;
    for (const std::string &s : senses) {
        if (!out.empty())
            out += "; ";
        out += s;
    }
    return out;
}

// Spellings that differ only in vowel length or v/w are one word
// (shaadi and shadi): the source's spelling is not kept beside ours.
std::string folded(std::string_view sense)
{
    std::string out;
    for (std::size_t i = 0; i < sense.size(); ++i) {
        const char c = sense[i];
        // Only a doubled a, e or o folds, and the second letter is skipped: "aa" gives "a", "ee"
        // gives "i", "oo" gives "u", so "shaadi" becomes "shadi" and "phool" becomes "phul".
        if ((c == 'a' || c == 'e' || c == 'o') && i + 1 < sense.size() && sense[i + 1] == c) {
            out.push_back(c == 'a' ? 'a' : c == 'e' ? 'i' : 'u');
            ++i;
        } else {
            // w becomes v anywhere, so "swagat" and "svagat" compare equal; capitals are left as
            // they are.
            out.push_back(c == 'w' ? 'v' : c);
        }
    }
    return out;
}

// Why a Devanagari meaning cannot stand beside the Roman one, or empty when
// it can. Only the sense and word separators are compared: a row whose
// column slipped against its meaning differs there almost always, and the
// words themselves are for a reviewer.
std::string devanagariFault(std::string_view devanagari, std::string_view meaning)
{
    const std::u32string text = decodeUtf8(devanagari);
    if (!hasDevanagari(text))
        return "no Devanagari meaning";
    // Spaces, the separators, brackets, hyphen, slash and ASCII digits may stand among the
    // Devanagari letters; any other character, Latin included, fails the row.
    constexpr std::u32string_view punctuation = U" ,;()-/0123456789";
    for (const char32_t c : text)
        if (!isDevanagari(c) && punctuation.find(c) == std::u32string_view::npos)
            return "a character outside Devanagari in the Devanagari meaning";
    const std::vector<std::string_view> senses = splitText(meaning, "; ");
    const std::vector<std::string_view> own = splitText(devanagari, "; ");
    // Example: meaning "ghar; makaan" against Devanagari "घर" gives 1 sense against 2, and the row
    // fails.
    if (own.size() != senses.size())
        return "the Devanagari meaning has " + std::to_string(own.size()) + " senses, the meaning "
            + std::to_string(senses.size());
    for (std::size_t i = 0; i < senses.size(); ++i) {
        // Only the counts of comma-separated words per sense are compared, not the words.
        const std::size_t words = splitText(senses[i], ", ").size();
        const std::size_t ownWords = splitText(own[i], ", ").size();
        if (words != ownWords)
            return "sense " + std::to_string(i + 1) + " has " + std::to_string(ownWords)
                + " words in Devanagari, " + std::to_string(words) + " in the meaning";
    }
    return {};
}

} // namespace

Overlay::Overlay(std::string_view text)
{
    std::set<std::pair<std::string, std::string>> seen;
    int number = 0;
    // number counts every line of the text, blanks and comments included, so messages and
    // Line::number point at the file's own line; a CRLF file's trailing \r is dropped first.
    for (std::string_view raw : splitText(text, "\n")) {
        ++number;
        if (raw.ends_with('\r'))
            raw.remove_suffix(1);
        if (raw.empty() || raw.front() == '#')
            continue;
        const std::vector<std::string_view> f = splitText(raw, "\t");
        auto fail = [&](const std::string &why) {
            throw std::runtime_error("overlay line " + std::to_string(number) + ": " + why);
        };
        if (f.size() != 5)
            fail("expected headword, code, meaning, example (may be empty) and the Devanagari meaning "
                 "separated by tabs");
        Line line;
        line.number = number;
        line.headword = f[0];
        line.code = f[1];
        line.meaning = f[2];
        line.example = f[3];
        line.devanagari = f[4];
        // The markers are stripped before the checks, so "n*" is checked as code "n" and "=ghar"
        // as meaning "ghar"; a meaning of just "=" becomes empty and fails below.
        if (line.code.ends_with('*')) {
            line.first = true;
            line.code.pop_back();
        }
        if (line.meaning.starts_with('=')) {
            line.replaces = true;
            line.meaning.erase(0, 1);
        }
        if (line.headword.empty() || line.meaning.empty())
            fail("empty headword or meaning");
        if (!isWordTypeCode(line.code))
            fail("unknown word-type code '" + line.code + "'");
        if (!isPrintableField(line.headword) || !isPrintableField(line.meaning)
            || !isPrintableField(line.example))
            fail("characters outside printable ASCII");
        if (const std::string why = devanagariFault(line.devanagari, line.meaning); !why.empty())
            fail(why);
        // The key is the exact headword and the code without '*', so "train n" and "train n*"
        // collide, while "Train n" and "train n" do not.
        if (!seen.insert({ line.headword, line.code }).second)
            fail("'" + line.headword + "' " + line.code + " is given twice");
        m_lines.push_back(std::move(line));
    }
}

std::map<std::string, std::string> householdWords(std::string_view text)
{
    std::map<std::string, std::string> words;
    // emplace ignores a word already present, so its first domain wins; the word is lower-cased,
    // the domain kept as written.
    forEachTableRow(text, [&](int number, const std::vector<std::string_view> &f) {
        if (f.size() != 2 || f[0].empty() || f[1].empty())
            throw std::runtime_error(
                "household list line " + std::to_string(number) + ": expected domain TAB word");
        words.emplace(asciiLower(f[1]), std::string(f[0]));
    });
    return words;
}

// Lines are applied in file order, and each one searches the entries linearly for its exact
// headword and code.
std::vector<Overlay::Line> Overlay::apply(
    std::vector<DicEntry> &entries, const WordFrequency &frequency, int *changed) const
{
    std::vector<Line> stale;
    int count = 0;
    for (const Line &line : m_lines) {
        const auto it = std::find_if(entries.begin(), entries.end(),
            [&](const DicEntry &e) { return e.headword == line.headword && e.code == line.code; });
        if (it == entries.end()) {
            DicEntry e;
            e.headword = line.headword;
            e.code = line.code;
            e.meaning = line.meaning;
            e.example = line.example;
            // A new entry goes after every existing one, its sourceOrder being its index when
            // appended.
            e.sourceOrder = entries.size();
            e.frequency = frequency.count(line.headword, 0);
            e.closedClass = isClosedClass(line.code);
            e.pinned = true;
            e.listedFirst = line.first;
            entries.push_back(std::move(e));
            // An added entry always counts as changed and is never returned as stale.
            ++count;
            continue;
        }
        const std::vector<std::string_view> own = splitText(line.meaning, "; ");
        std::vector<std::string> senses(own.begin(), own.end());
        // Words the overlay gives, each alternative of each sense on its own.
        std::vector<std::string> given;
        // given holds the folded form of every alternative the overlay gives, so source words that
        // differ only in vowel length or v/w are recognised as repeats.
        for (const std::string_view sense : own)
            for (const std::string_view word : splitText(sense, ", "))
                given.push_back(folded(word));
        // Example: overlay "ghar; makaan" and source "makan, bhavan; nivas" give "ghar; makaan;
        // bhavan; nivas", because "makan" folds like "makaan". A source sense whose words are all
        // repeats disappears.
        if (!line.replaces) {
            for (const std::string_view sense : splitText(it->meaning, "; ")) {
                std::vector<std::string_view> rest;
                for (const std::string_view word : splitText(sense, ", "))
                    if (std::find(given.begin(), given.end(), folded(word)) == given.end())
                        rest.push_back(word);
                if (rest.empty())
                    continue;
                std::string kept(rest.front());
                for (std::size_t k = 1; k < rest.size(); ++k)
                    kept.append(", ").append(rest[k]);
                senses.push_back(kept);
                // The kept sense joins given, so a later source sense that is this same single
                // word is dropped as well.
                given.push_back(folded(kept));
            }
        }
        const std::string meaning = joined(senses);
        // An empty overlay example keeps the source's example.
        const std::string example = line.example.empty() ? it->example : line.example;
        // These flags are set before the stale test, so even a stale line pins its entry.
        it->pinned = true;
        it->listedFirst = line.first;
        // A '*' line is never stale, because its effect on ordering shows in neither meaning nor
        // example. Any other line whose merged text equals the source's is returned for review and
        // not counted.
        if (meaning == it->meaning && example == it->example && !line.first) {
            stale.push_back(line);
            continue;
        }
        it->meaning = meaning;
        it->example = example;
        ++count;
    }
    // changed may be null, and the count is then discarded.
    if (changed)
        *changed = count;
    return stale;
}

} // namespace velmora::dicbuild
