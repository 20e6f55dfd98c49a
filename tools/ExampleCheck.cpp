#include "tools/ExampleCheck.h"

#include "tools/EnglishWords.h"
#include "tools/Utf8.h"
#include "tools/WordNet.h"

#include <algorithm>
#include <cctype>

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

} // namespace

int editDistance(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({ d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost });
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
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

std::string checkExample(const DicEntry &entry, const EnglishWords &english, const WordNet *wordnet,
    const std::map<std::string, std::string> &others, ExampleReport &report)
{
    std::string text = entry.example;
    if (text.empty())
        return text;
    const std::string stem = stemOf(asciiLower(entry.headword));
    bool misspelt = false;
    const auto spans = wordSpans(text);
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) { // from the end: spans stay valid
        const std::string word = text.substr(it->first, it->second - it->first);
        if (word.size() < 2 || !lowerCaseWord(word) || english.accepted(word))
            continue;
        // A name written in lower case (india, krishna) takes its capital.
        std::string capital = word;
        capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
        if (english.reviewedName(word) || english.accepted(capital)) {
            text[it->first] = capital[0];
            report.corrections.emplace(word, capital);
            ++report.corrected;
            continue;
        }
        // A misspelt form of the headword is corrected only to a form of it.
        const bool headwordForm = stem.size() >= 3 && word.starts_with(stem.substr(0, 3));
        int best = 3;
        std::vector<std::string> nearest;
        std::vector<std::string> listed;
        std::string first; // the spellers' first suggestion
        for (const std::string &n : english.misspeltFor(word))
            if (english.tier(n) >= 2 && (!headwordForm || n.starts_with(stem)))
                listed.push_back(n);
        for (const std::string &s : listed.size() == 1 ? listed : english.suggestions(word)) {
            if (!lowerCaseWord(s) || (headwordForm && !s.starts_with(stem)))
                continue;
            if (first.empty())
                first = s;
            const int d = editDistance(word, s);
            if (d < best) {
                best = d;
                nearest = { s };
            } else if (d == best && std::find(nearest.begin(), nearest.end(), s) == nearest.end()) {
                nearest.push_back(s);
            }
        }
        // Of words equally near, the commonest by the word lists, if one is
        // commoner than the rest (against, not agonist, for aganist).
        if (nearest.size() > 1) {
            int top = 0;
            for (const std::string &n : nearest)
                top = std::max(top, english.tier(n));
            std::erase_if(nearest, [&](const std::string &n) { return english.tier(n) < top; });
        }
        // One edit away from two as common: the spellers' first choice
        // (recieved: received, not relieved). Two edits away it stays.
        if (nearest.size() > 1 && best == 1
            && std::find(nearest.begin(), nearest.end(), first) != nearest.end())
            nearest = { first };
        if (nearest.size() == 1) {
            text.replace(it->first, word.size(), nearest.front());
            report.corrections.emplace(word, nearest.front());
            ++report.corrected;
        } else {
            misspelt = true;
        }
    }
    const bool fragment = sentenceLength(text) <= 3;
    if (fragment || !usesHeadword(text, entry.headword)) {
        // WordNet's first example of four words or more, for this part of
        // speech, else for another.
        std::string other;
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
                    break;
                }
        }
        if (sentenceLength(other) > 3) {
            text = other;
            misspelt = false;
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
