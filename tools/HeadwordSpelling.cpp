#include "tools/HeadwordSpelling.h"

#include "tools/EnglishWords.h"
#include "tools/MeaningSenses.h"
#include "tools/Utf8.h"
#include "tools/WordFrequency.h"
#include "tools/WordNet.h"

#include <algorithm>
#include <cctype>

namespace velmora::dicbuild {

namespace {

// The new spelling with the old one's first capital (Color: Colour).
std::string likeCase(const std::string &old, std::string word)
{
    if (!old.empty() && !word.empty() && std::isupper(static_cast<unsigned char>(old[0])))
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

// A phrase WordNet knows (pick up, amino acid) takes the tier of its
// rarest word; one it never saw tagged, none: that its words are common
// says nothing of it ("board at").
int headwordTier(const DicEntry &e, const EnglishWords &english)
{
    if (e.headword.find(' ') == std::string::npos)
        return english.tier(e.headword);
    if (e.frequency <= 0)
        return 0;
    int tier = 4;
    for (const std::string_view word : fields(e.headword))
        tier = std::min(tier, english.tier(word));
    return tier;
}

// The word a misspelt headword stands for: its commonest neighbour, of the
// large lists at least and commoner than every other, which the spellers
// suggest first too (dejure is "de jure", not demure).
bool meant(const std::string &word, const std::vector<std::string> &near, const EnglishWords &english)
{
    if (near.empty() || english.tier(near[0]) < 2
        || (near.size() > 1 && english.tier(near[1]) >= english.tier(near[0])))
        return false;
    const std::vector<std::string> suggested = english.suggestions(word);
    return suggested.empty() || suggested.front() == near[0];
}

} // namespace

RespellReport respellHeadwords(
    std::vector<DicEntry> &entries, const EnglishWords &english, const WordFrequency &frequency)
{
    RespellReport report;
    for (DicEntry &e : entries) {
        const std::string old = e.headword;
        if (old.find(' ') == std::string::npos && !english.empty()) {
            if (const std::string gb = english.british(old); !gb.empty()) {
                e.headword = likeCase(old, gb);
                e.frequency = frequency.count(old, 0) + frequency.count(gb, 0);
                e.posFrequency
                    = frequency.count(old, wordNetPos(e.code)) + frequency.count(gb, wordNetPos(e.code));
                report.toBritish.emplace(old, e.headword);
            } else if (const std::vector<std::string> near = english.misspeltFor(old);
                       meant(old, near, english)) {
                e.headword = near.front();
                e.frequency = frequency.count(e.headword, 0);
                e.posFrequency = frequency.count(e.headword, wordNetPos(e.code));
                report.corrected.emplace(old, e.headword);
            } else if (!near.empty() || english.reviewedMisspelt(old)) {
                e.misspelt = true;
                report.misspelt.push_back(old);
            }
        }
        e.tier = headwordTier(e, english);
    }
    std::map<std::pair<std::string, std::string>, std::size_t> byKey;
    std::vector<DicEntry> out;
    out.reserve(entries.size());
    for (DicEntry &e : entries) {
        const auto [it, inserted] = byKey.try_emplace({ e.headword, e.code }, out.size());
        if (inserted)
            out.push_back(std::move(e));
        else
            mergeEntry(out[it->second], e);
    }
    entries = std::move(out);
    return report;
}

} // namespace velmora::dicbuild
