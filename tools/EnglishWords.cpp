/*
 * Gathers English spelling knowledge from tiered word lists, reviewed verdicts and hunspell
 * dictionaries, then answers lookups against them. readEnglishWords drives the loading: the review
 * first, then each list size from smallest to huge (American, then British), then pairSpellings,
 * then the en_GB and en_US spellers. addList fills m_tiers and m_side, which tier, known,
 * misspeltFor, largeListWords and pairSpellings all read. Lazily built results (suggestions, words
 * by length) live in mutable caches, and addList clears the length cache.
 */
#include "tools/EnglishWords.h"

#include "tools/DictdReader.h"
#include "tools/Utf8.h"

#include <hunspell.hxx>

#include <QFile>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <stdexcept>

namespace velmora::dicbuild {

// The special members are defaulted here, not in the header, because destroying a
// std::unique_ptr<Hunspell> needs Hunspell to be a complete type, and the header only
// forward-declares it.
EnglishWords::EnglishWords() = default;
EnglishWords::~EnglishWords() = default;
EnglishWords::EnglishWords(EnglishWords &&) noexcept = default;
EnglishWords &EnglishWords::operator=(EnglishWords &&) noexcept = default;

void EnglishWords::addList(std::string_view text, int tier, bool british)
{
    // New words would make the length cache stale, so it is rebuilt on the next largeListWords
    // call.
    m_largeByLength.clear();
    for (std::string_view word : splitText(text, "\n")) {
        word = trimmed(word);
        if (word.empty() || word.ends_with("'s"))
            continue;
        // operator[] starts a new word at 0, and std::max keeps the highest tier, so a word found
        // in both the small (4) and huge (1) lists stays at 4 whatever the order of loading.
        int &t = m_tiers[std::string(word)];
        t = std::max(t, tier);
        // The bits combine: a word found in both an American and a British list ends with side 3.
        m_side[std::string(word)] |= british ? 2 : 1;
    }
}

void EnglishWords::addSpeller(const std::string &affPath, const std::string &dicPath)
{
    // If either file is missing, the speller is skipped without an error.
    if (QFile::exists(QString::fromStdString(affPath)) && QFile::exists(QString::fromStdString(dicPath)))
        m_spellers.push_back(std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str()));
}

int EnglishWords::tier(std::string_view word) const
{
    // As written, in lower case, and capitalised (sunday: Sunday).
    std::string form = asciiLower(word);
    // For "SUNDAY" the forms tried are "SUNDAY", "sunday" and "Sunday". The result is 0 when no
    // form is listed.
    int best = 0;
    for (const std::string &w : { std::string(word), form,
             form.empty()
                 ? form
                 : static_cast<char>(std::toupper(static_cast<unsigned char>(form[0]))) + form.substr(1) })
        if (const auto it = m_tiers.find(w); it != m_tiers.end())
            best = std::max(best, it->second);
    return best;
}

std::string EnglishWords::asciiLowerCopy(std::string_view word)
{
    return asciiLower(word);
}

void EnglishWords::addReview(std::string_view text)
{
    // Keys are stored in lower case, but a correction is kept as written. A repeated correction
    // keeps its first value. A correction equal to its word, compared as written, falls through to
    // the throw.
    forEachTableRow(text, [&](int number, const std::vector<std::string_view> &f) {
        if (f.size() == 2 && f[1] == "word")
            m_allowed.insert(asciiLower(f[0]));
        else if (f.size() == 2 && f[1] == "name")
            m_names.insert(asciiLower(f[0]));
        else if (f.size() == 2 && f[1] == "misspelt")
            m_misspelt.insert(asciiLower(f[0]));
        else if (f.size() == 2 && f[1] == "leave")
            m_left.insert(asciiLower(f[0]));
        else if (f.size() == 3 && f[1] == "correct" && !f[2].empty() && f[2] != f[0])
            m_corrections.emplace(asciiLower(f[0]), std::string(f[2]));
        else
            throw std::runtime_error("spelling review line " + std::to_string(number)
                + ": expected a word, a tab and \"word\", \"name\", \"misspelt\", \"leave\" or "
                  "\"correct\", a tab and the correction");
    });
}

std::string EnglishWords::reviewedCorrection(std::string_view word) const
{
    const auto it = m_corrections.find(asciiLower(word));
    return it == m_corrections.end() ? std::string() : it->second;
}

bool EnglishWords::known(std::string_view word) const
{
    // Unlike accepted, this ignores case through tier and also counts the reviewed words.
    if (tier(word) > 0 || m_allowed.contains(asciiLower(word)))
        return true;
    return std::any_of(m_spellers.begin(), m_spellers.end(),
        [&](const std::unique_ptr<Hunspell> &s) { return s->spell(std::string(word)); });
}

bool EnglishWords::accepted(std::string_view word) const
{
    if (m_allowed.contains(asciiLower(word)))
        return true;
    // Without spellers, only an exact-case list entry counts, so "sunday" fails when only "Sunday"
    // is listed.
    if (m_spellers.empty())
        return m_tiers.contains(std::string(word));
    return std::any_of(m_spellers.begin(), m_spellers.end(),
        [&](const std::unique_ptr<Hunspell> &s) { return s->spell(std::string(word)); });
}

bool EnglishWords::spelledRight(std::string_view word) const
{
    // std::all_of over no spellers yields true.
    return std::all_of(m_spellers.begin(), m_spellers.end(),
        [&](const std::unique_ptr<Hunspell> &s) { return s->spell(std::string(word)); });
}

std::vector<std::string> EnglishWords::suggestions(std::string_view word) const
{
    // An empty result is cached too, since the entry is created before any speller is asked.
    if (const auto it = m_suggested.find(word); it != m_suggested.end())
        return it->second;
    std::vector<std::string> &out = m_suggested[std::string(word)];
    // The second speller is asked only when the first has nothing: hunspell's
    // suggestions are slow, and en_GB's list holds nearly every en_US one.
    for (const auto &s : m_spellers) {
        if (!out.empty())
            break;
        for (std::string &w : s->suggest(std::string(word)))
            if (std::find(out.begin(), out.end(), w) == out.end())
                out.push_back(std::move(w));
    }
    return out;
}

std::string EnglishWords::british(std::string_view word) const
{
    const auto it = m_british.find(asciiLower(word));
    return it == m_british.end() ? std::string() : it->second;
}

std::vector<std::string> EnglishWords::misspeltFor(std::string_view word) const
{
    const std::string w(word);
    // Only nonempty words of the letters a to z qualify. A word reviewed as a misspelling gets no
    // candidates.
    if (w.empty() || asciiLower(w) != w || m_misspelt.contains(w)
        || !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return {};
    // A name written in lower case (persian, sunday) is no misspelling.
    std::string capital = w;
    // This is safe because w is nonempty and starts with a lower-case letter.
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    if (known(w) || known(capital))
        return {};
    // Nor is a closed compound of two common words (smokefree, sickpay).
    for (std::size_t i = 3; i + 3 <= w.size(); ++i)
        if (tier(w.substr(0, i)) == 4 && tier(w.substr(i)) == 4)
            return {};
    // The set removes duplicate candidates and orders them alphabetically. The stable sort below
    // keeps that order within a tier.
    std::set<std::string> near;
    auto consider = [&](const std::string &c) {
        // Only list words count as neighbours, and never the word itself.
        if (c != w && m_tiers.contains(c))
            near.insert(c);
    };
    // i goes up to w.size() so a letter can be added at the end. Changing, dropping and swapping
    // need a letter at i, or at i+1 for a swap.
    for (std::size_t i = 0; i <= w.size(); ++i) {
        for (char c = 'a'; c <= 'z'; ++c) {
            consider(w.substr(0, i) + c + w.substr(i)); // added
            if (i < w.size())
                consider(w.substr(0, i) + c + w.substr(i + 1)); // changed
        }
        if (i < w.size())
            consider(w.substr(0, i) + w.substr(i + 1)); // dropped
        if (i + 1 < w.size()) {
            std::string swapped = w;
            std::swap(swapped[i], swapped[i + 1]);
            consider(swapped);
        }
    }
    std::vector<std::string> out(near.begin(), near.end());
    std::stable_sort(out.begin(), out.end(),
        [&](const std::string &a, const std::string &b) { return tier(a) > tier(b); });
    return out;
}

const std::vector<std::string> &EnglishWords::largeListWords(std::size_t length) const
{
    // After the first build the vector holds at least one slot, so it is rebuilt only after
    // addList clears it.
    if (m_largeByLength.empty()) {
        m_largeByLength.emplace_back(); // no word of length 0
        for (const auto &[word, tier] : m_tiers) {
            // Only tiers 2 to 4 and words made purely of the letters a to z are indexed.
            if (tier < 2
                || !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                continue;
            if (m_largeByLength.size() <= word.size())
                m_largeByLength.resize(word.size() + 1);
            m_largeByLength[word.size()].push_back(word);
        }
        for (auto &words : m_largeByLength)
            std::sort(words.begin(), words.end());
    }
    static const std::vector<std::string> None;
    // Lengths past the longest word get a shared empty vector. References into the cache become
    // invalid after addList.
    return length < m_largeByLength.size() ? m_largeByLength[length] : None;
}

void EnglishWords::pairSpellings()
{
    // British ending or letters, American ones.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> Pairs { {
        { "our", "or" },
        { "re", "er" },
        { "ise", "ize" },
        { "isation", "ization" },
        { "yse", "yze" },
        { "ogue", "og" },
        { "ence", "ense" },
        { "ae", "e" },
        { "oe", "e" },
        { "ll", "l" },
        { "mme", "m" },
    } };
    m_british.clear();
    std::set<std::string> britishOnly; // sorted: the first pair found wins, the same every run
    for (const auto &[word, side] : m_side)
        if (side == 2)
            britishOnly.insert(word);
    for (const std::string &word : britishOnly) {
        for (const auto &[gb, us] : Pairs) {
            // Every occurrence is tried. In "centre", "re" at index 4 gives "center", and "our" in
            // "colour" gives "color".
            for (std::size_t at = word.find(gb); at != std::string::npos; at = word.find(gb, at + 1)) {
                std::string american = word;
                american.replace(at, gb.size(), us);
                const auto it = m_side.find(american);
                // Only an American-only word (side 1) is mapped. emplace keeps the first British
                // spelling found for it.
                if (it != m_side.end() && it->second == 1)
                    m_british.emplace(american, word);
            }
        }
    }
}

EnglishWords readEnglishWords(
    const std::string &listDir, const std::string &hunspellDir, const std::string &reviewPath)
{
    EnglishWords words;
    // The review is independent of the lists, so it can be loaded first.
    if (!reviewPath.empty())
        words.addReview(readFile(reviewPath));
    if (!listDir.empty()) {
        static constexpr std::array<std::pair<std::string_view, int>, 4> Sizes { {
            { "-small", 4 },
            { "", 3 },
            { "-large", 2 },
            { "-huge", 1 },
        } };
        // A file such as british-english-small gets tier 4, and the plain american-english gets
        // tier 3.
        for (const auto &[suffix, tier] : Sizes) {
            for (const bool british : { false, true }) {
                const std::string path
                    = listDir + (british ? "/british-english" : "/american-english") + std::string(suffix);
                if (QFile::exists(QString::fromStdString(path)))
                    words.addList(readFile(path), tier, british);
            }
        }
        // This runs after every list is loaded, since it needs the complete m_side.
        words.pairSpellings();
    }
    if (!hunspellDir.empty())
        for (const char *name : { "en_GB", "en_US" })
            words.addSpeller(hunspellDir + "/" + name + ".aff", hunspellDir + "/" + name + ".dic");
    return words;
}

} // namespace velmora::dicbuild
