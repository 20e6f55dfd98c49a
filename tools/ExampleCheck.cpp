#include "tools/ExampleCheck.h"

#include "tools/EnglishWords.h"
#include "tools/Utf8.h"
#include "tools/WordNet.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>

namespace velmora::dicbuild {

namespace {

bool isLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The [begin, end) spans of the words (runs of letters) of a text.
std::vector<std::pair<std::size_t, std::size_t>> wordSpans(std::string_view text)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t i = 0; i < text.size();) {
        if (!isLetter(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isLetter(text[end]))
            ++end;
        spans.emplace_back(i, end);
        i = end;
    }
    return spans;
}

// How many words a reader sees: runs between spaces that hold a letter or a
// digit, so "Don't go." is two words, not three.
std::size_t sentenceLength(std::string_view text)
{
    std::size_t words = 0;
    bool counted = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            counted = false;
        } else if (!counted && std::isalnum(static_cast<unsigned char>(c))) {
            ++words;
            counted = true;
        }
    }
    return words;
}

std::string stemOf(std::string word)
{
    if (word.size() > 3 && (word.back() == 'e' || word.back() == 'y'))
        word.pop_back();
    return word;
}

bool lowerCaseWord(std::string_view w)
{
    return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A part of a contraction (isn, t of isn't; ve of I've), which the spellers
// reject alone: the contraction is judged whole, and one missing its n is
// mended below. A possessive's word (father of father's) is a word.
bool contractionPart(std::string_view text, std::pair<std::size_t, std::size_t> span)
{
    const auto [b, e] = span;
    if (b >= 2 && text[b - 1] == '\'' && isLetter(text[b - 2]))
        return true;
    if (e + 1 >= text.size() || text[e] != '\'' || !isLetter(text[e + 1]))
        return false;
    return text[e + 1] != 's' || (e + 2 < text.size() && isLetter(text[e + 2]));
}

// How common a correction is by the word lists: a word's tier; two words
// run together ("at least" for atleast) 3 when both are common words of
// the small lists (a misspelt word is likelier than a lost space), else
// none ("bombast ed" for bombasted).
int correctionTier(const std::string &c, const EnglishWords &english)
{
    const auto space = c.find(' ');
    if (space == std::string::npos)
        return english.tier(c);
    const std::string first = c.substr(0, space);
    const std::string second = c.substr(space + 1);
    return first.size() >= 2 && second.size() >= 2 && english.tier(first) == 4 && english.tier(second) == 4
        ? 3
        : 0;
}

std::uint32_t letterMask(std::string_view word)
{
    std::uint32_t mask = 0;
    for (const char c : word)
        mask |= 1u << ((c - 'a') & 31);
    return mask;
}

// The one word (or two, split where they were run together) meant by a
// misspelt example word. Candidates are the large lists' words and the
// spellers' suggestions at one or two edits; a name the spellers suggest
// (Buddhism for buddhishm) competes but is never taken; only forms of the
// headword for a word that begins like it. Of the nearest, one is meant
// when it is commoner than each of the others by two list sizes, in the
// large lists, and begins with the word's letter (a correction that drops
// or changes the first letter is seldom the word: apetite is not petite).
// Returns the nearest, and whether one is meant.
std::pair<std::vector<std::string>, bool> correctionsFor(
    const std::string &word, const std::string &stem, const EnglishWords &english)
{
    const bool headwordForm = stem.size() >= 3 && word.starts_with(stem.substr(0, 3));
    std::vector<std::pair<std::string, int>> nearest; // candidate, tier
    int best = 3;
    auto consider = [&](const std::string &c) {
        const std::string lower = asciiLower(c);
        const auto space = lower.find(' ');
        const bool split = space != std::string::npos && lowerCaseWord(lower.substr(0, space))
            && lowerCaseWord(lower.substr(space + 1));
        if ((!split && !lowerCaseWord(lower)) || (headwordForm && !lower.starts_with(stem)))
            return;
        const int d = editDistance(word, lower);
        if (d > 2 || d > best
            || std::any_of(nearest.begin(), nearest.end(), [&](const auto &n) { return n.first == c; }))
            return;
        if (d < best)
            nearest.clear();
        best = d;
        // A name competes with the lists' most common words.
        nearest.emplace_back(c, c == lower ? correctionTier(c, english) : 4);
    };
    const std::uint32_t mask = letterMask(word);
    for (std::size_t length = word.size() > 2 ? word.size() - 2 : 1; length <= word.size() + 2; ++length)
        for (const std::string &w : english.largeListWords(length))
            if (std::popcount(mask ^ letterMask(w)) <= 4) // two edits change at most four letters
                consider(w);
    for (const std::string &s : english.suggestions(word))
        consider(s);
    for (std::size_t at = 2; at + 2 <= word.size(); ++at) // two common words run together
        if (english.tier(word.substr(0, at)) == 4 && english.tier(word.substr(at)) == 4)
            consider(word.substr(0, at) + ' ' + word.substr(at));
    int top = 0;
    for (const auto &n : nearest)
        top = std::max(top, n.second);
    std::erase_if(nearest, [&](const auto &n) { return n.second < top - 1; });
    std::vector<std::string> words;
    for (const auto &n : nearest)
        words.push_back(n.first);
    // A word of the large lists the spellers reject (kerosine, jailor) is
    // its own nearest: left as written.
    return { words,
        words.size() == 1 && words.front() != word && top >= 2 && lowerCaseWord(words.front().substr(0, 1))
            && words.front().front() == word.front() };
}

} // namespace

int editDistance(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // One flat table: the candidates of a misspelt word number thousands.
    std::vector<int> table((n + 1) * (m + 1));
    auto d = [&](std::size_t i, std::size_t j) -> int & { return table[i * (m + 1) + j]; };
    for (std::size_t i = 0; i <= n; ++i)
        d(i, 0) = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j)
        d(0, j) = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d(i, j) = std::min({ d(i - 1, j) + 1, d(i, j - 1) + 1, d(i - 1, j - 1) + cost });
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d(i, j) = std::min(d(i, j), d(i - 2, j - 2) + 1);
        }
    }
    return d(n, m);
}

bool usesHeadword(std::string_view example, std::string_view headword)
{
    const std::string text = asciiLower(example);
    std::vector<std::string> words;
    for (const auto &[b, e] : wordSpans(text))
        words.push_back(text.substr(b, e - b));
    for (const auto &[b, e] : wordSpans(asciiLower(headword))) {
        const std::string stem = stemOf(asciiLower(headword).substr(b, e - b));
        if (std::none_of(
                words.begin(), words.end(), [&](const std::string &w) { return w.starts_with(stem); }))
            return false;
    }
    return true;
}

std::map<std::string, std::string> examplesByWord(const std::vector<DicEntry> &lines)
{
    std::map<std::string, std::string> out;
    for (const DicEntry &e : lines) {
        const auto spans = wordSpans(e.example);
        if (spans.size() < 4)
            continue;
        for (const auto &[b, end] : spans)
            out.try_emplace(asciiLower(e.example.substr(b, end - b)), e.example);
    }
    return out;
}

// Step 1 of checkExample on a text: whether a misspelling is left.
static bool correctWords(
    std::string &text, const std::string &headword, const EnglishWords &english, ExampleReport &report)
{
    const std::string stem = stemOf(asciiLower(headword));
    bool misspelt = false;
    const auto spans = wordSpans(text);
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) { // from the end: spans stay valid
        const std::string word = text.substr(it->first, it->second - it->first);
        if (word.size() < 2 || !lowerCaseWord(word) || english.accepted(word) || contractionPart(text, *it))
            continue;
        // A name written in lower case (india, krishna) takes its capital.
        std::string capital = word;
        capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
        if (english.reviewedName(word) || english.accepted(capital)) {
            text[it->first] = capital[0];
            report.corrections.push_back({ headword, word, capital, {} });
            ++report.corrected;
            ++report.capitalised;
            continue;
        }
        const std::string reviewed = english.reviewedCorrection(word);
        const auto [nearest, meant] = reviewed.empty() ? correctionsFor(word, stem, english)
                                                       : std::pair { std::vector { reviewed }, true };
        std::string candidates = reviewed.empty() ? std::string() : "reviewed";
        for (std::size_t i = 0; reviewed.empty() && i < nearest.size(); ++i)
            candidates += (i ? "/" : "") + nearest[i];
        if (meant && !english.reviewedLeft(word)) {
            text.replace(it->first, word.size(), nearest.front());
            report.corrections.push_back({ headword, word, nearest.front(), candidates });
            ++report.corrected;
        } else {
            report.leftAlone.push_back(
                { headword, word, {}, english.reviewedLeft(word) ? "reviewed" : candidates });
            ++report.leftAmbiguous;
            misspelt = true;
        }
    }
    return misspelt;
}

std::string checkExample(const DicEntry &entry, const EnglishWords &english, const WordNet *wordnet,
    const std::map<std::string, std::string> &others, ExampleReport &report)
{
    std::string text = entry.example;
    if (text.empty())
        return text;
    bool misspelt = correctWords(text, entry.headword, english, report);
    const bool fragment = sentenceLength(text) <= 3;
    if (fragment || !usesHeadword(text, entry.headword)) {
        // WordNet's first example of four words or more, for this part of
        // speech, else for another.
        std::string other;
        bool borrowed = false;
        const char own = wordNetPos(entry.code);
        for (const char pos : { own, 'n', 'v', 'a', 'r' }) {
            for (const std::string &e :
                wordnet &&pos ? wordnet->examples(entry.headword, pos) : std::vector<std::string> {})
                if (sentenceLength(e) > 3) {
                    other = e;
                    break;
                }
            if (!other.empty())
                break;
        }
        if (sentenceLength(other) <= 3 && entry.headword.find(' ') == std::string::npos) {
            const std::string h = asciiLower(entry.headword);
            for (const std::string &form : { h, h + "s", h + "es", h + "ed", h + "ing" })
                if (const auto it = others.find(form); it != others.end() && it->second != entry.example) {
                    other = it->second;
                    borrowed = true;
                    break;
                }
        }
        if (sentenceLength(other) > 3) {
            text = other;
            // Another line's example is its source text: checked here too.
            misspelt = borrowed && correctWords(text, entry.headword, english, report);
            ++report.replaced;
        } else if (fragment) {
            ++report.leftFragments;
        } else {
            ++report.leftWithoutHeadword;
        }
    }
    // A contraction missing its n (does't, could't): the one with it.
    for (std::size_t at = text.find("'t"); at != std::string::npos; at = text.find("'t", at + 2)) {
        std::size_t b = at;
        while (b > 0 && isLetter(text[b - 1]))
            --b;
        const std::string word = text.substr(b, at - b);
        if (!word.empty() && word.back() != 'n' && english.accepted(asciiLower(word) + "n't")) {
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), 'n');
            ++report.corrected;
        }
    }
    if (misspelt)
        ++report.leftMisspelt;
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (std::isalnum(static_cast<unsigned char>(text.back())))
        text.push_back('.');
    return text;
}

} // namespace velmora::dicbuild
