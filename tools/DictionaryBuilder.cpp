/*
 * Builds the dictionary's two files from a dictd English-Hindi dictionary and optional word
 * sources. collectEntries runs its stages in a fixed order: parse every entry and find Hindi words
 * whose Roman forms would collide, turn each entry into a line candidate, merge candidates that
 * share headword and code, then respell, retier, zero twin frequencies, fold near-duplicates,
 * apply the overlay, pin household words and fill in missing examples. buildDictionary then
 * selects lines, checks their examples, records spelling statistics in the report and formats both
 * files from the same selected lines. The BuildSources overloads read the files and keep them
 * alive while SourceTexts views point into them.
 */
#include "tools/DictionaryBuilder.h"

#include "tools/DicWriter.h"
#include "tools/DictdReader.h"
#include "tools/EnglishWords.h"
#include "tools/EntryParser.h"
#include "tools/EntryText.h"
#include "tools/MeaningSenses.h"
#include "tools/OwnSpellings.h"
#include "tools/PartOfSpeech.h"
#include "tools/Romanizer.h"
#include "tools/SpellingVariants.h"
#include "tools/Utf8.h"
#include "tools/WordFrequency.h"
#include "tools/WordNet.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

namespace velmora::dicbuild {

namespace {

std::vector<std::string> senses(const std::string &meaning)
{
    // Each piece between "; " separators is one sense, copied out of the meaning so the result
    // owns its text.
    const std::vector<std::string_view> parts = splitText(meaning, "; ");
    return { parts.begin(), parts.end() };
}

bool isVerbCode(std::string_view code)
{
    return code == "v" || code == "vt" || code == "vi" || code == "vti";
}

// Two lines of one headword say the same: a verb given as vt and vi whose
// senses one repeats, or a closed-class word given again with the very same
// meaning (fifteen as det, pron and n).
bool nearDuplicate(const DicEntry &kept, const DicEntry &other)
{
    const std::vector<std::string> a = senses(kept.meaning);
    const std::vector<std::string> b = senses(other.meaning);
    auto within = [](const std::vector<std::string> &x, const std::vector<std::string> &y) {
        return std::all_of(x.begin(), x.end(),
            [&](const std::string &s) { return std::find(y.begin(), y.end(), s) != y.end(); });
    };
    // For two verb codes the test is one-way: every sense of other must appear in kept, so vt
    // "mukt karna; chhodna" absorbs v "mukt karna" but not the reverse.
    if (isVerbCode(kept.code) && isVerbCode(other.code))
        return within(b, a);
    // Otherwise one line must be closed-class and each side's senses must all appear in the other,
    // which ignores order and repeated senses.
    return (kept.closedClass || other.closedClass) && within(a, b) && within(b, a);
}

void foldNearDuplicates(std::vector<DicEntry> &entries, BuildReport &r)
{
    std::map<std::string, std::vector<std::size_t>> byHeadword;
    // Groups line indices by exact headword, so only lines with the same spelling and letter case
    // are ever compared.
    for (std::size_t i = 0; i < entries.size(); ++i)
        byHeadword[entries[i].headword].push_back(i);
    std::vector<bool> drop(entries.size(), false);
    for (auto &[headword, lines] : byHeadword) {
        // The commoner part of speech keeps the line.
        std::stable_sort(lines.begin(), lines.end(),
            [&](std::size_t x, std::size_t y) { return entries[x].posFrequency > entries[y].posFrequency; });
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The inner loop stops once lines[i] itself has been folded away, since a dropped line
            // can no longer keep another.
            for (std::size_t j = i + 1; j < lines.size() && !drop[lines[i]]; ++j) {
                if (drop[lines[j]])
                    continue;
                // The line that says more stays (free: v "mukt karna" folds
                // into vt "mukt karna; chhodna").
                std::size_t keep = lines[i];
                std::size_t fold = lines[j];
                if (!nearDuplicate(entries[keep], entries[fold])) {
                    // When the first line cannot absorb the second, the pair is tried the other
                    // way round, so a less common line that says more can still keep its place.
                    std::swap(keep, fold);
                    if (!nearDuplicate(entries[keep], entries[fold]))
                        continue;
                }
                drop[fold] = true;
                ++r.nearDuplicates;
                if (entries[keep].example.empty())
                    entries[keep].example = entries[fold].example;
            }
        }
    }
    std::vector<DicEntry> out;
    // Rebuilding from the drop marks keeps the surviving lines in their earlier order, whatever
    // order the sort produced.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!drop[i])
            out.push_back(std::move(entries[i]));
    entries = std::move(out);
}

// Stage 1, parsed: every entry's raw fields, and the Hindi words that would
// read alike in Roman letters and so are spelled in full.
std::vector<RawEntry> parseEntries(
    const std::vector<std::string> &texts, std::set<std::u32string> &fullSpelling)
{
    // Each text has one slot, so an index into raws is also the entry's source order; a text that
    // parseEntry rejects keeps its slot but adds no Hindi words.
    std::vector<RawEntry> raws(texts.size());
    std::set<std::u32string> hindiWords;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!parseEntry(texts[i], raws[i]))
            continue;
        for (const std::string &sense : raws[i].senses)
            for (std::u32string &w : devanagariWords(sense))
                hindiWords.insert(std::move(w));
    }
    // The collision set needs every entry's Hindi words, so it is computed after the whole pass
    // and before any meaning is formatted.
    fullSpelling = spellingCollisions(hindiWords);
    return raws;
}

// Stage 2, a line candidate: its part of speech mapped, meaning and example
// formatted, its frequency looked up. Empty, and counted, when the entry has
// no code or no meaning.
std::optional<DicEntry> lineCandidate(const RawEntry &raw, std::size_t sourceOrder,
    const std::set<std::u32string> &fullSpelling, const WordNet *wordnet, const WordFrequency &frequency,
    BuildReport &r)
{
    if (raw.partOfSpeech.empty()) {
        ++r.unparsed;
        return std::nullopt;
    }
    DicEntry e;
    e.code = wordTypeCode(raw.partOfSpeech);
    if (e.code.empty()) {
        ++r.unknownPartOfSpeech;
        return std::nullopt;
    }
    e.headword = formatHeadword(raw.headword);
    e.meaning = formatMeaning(raw.senses, &fullSpelling, &e.devanagari);
    for (const std::string &sense : raw.senses)
        for (std::u32string &w : devanagariWords(sense))
            e.hindiWords.insert(std::move(w));
    e.meaning = withHomographLoans(e.meaning, e.headword,
        std::vector<std::u32string>(e.hindiWords.begin(), e.hindiWords.end()), OwnSpellings::bundled());
    // This test comes after both formatting steps, so a meaning that cleaning leaves empty is
    // counted here.
    if (e.meaning.empty() || e.headword.empty()) {
        ++r.withoutMeaning;
        return std::nullopt;
    }
    // Takes the first example that formats to non-empty text and, when WordNet is present, that
    // WordNet judges English; without WordNet the first non-empty example is used.
    for (const std::string &example : raw.examples) {
        std::string text = formatExample(example);
        if (!text.empty() && (!wordnet || wordnet->looksEnglish(text))) {
            e.example = std::move(text);
            break;
        }
    }
    e.sourceOrder = sourceOrder;
    e.closedClass = isClosedClass(e.code);
    e.frequency = frequency.count(e.headword, 0);
    e.posFrequency = frequency.count(e.headword, wordNetPos(e.code));
    return e;
}

// Stage 3, merged: a candidate with the headword and code of an earlier line
// adds the senses that line lacks (and its example, if that has none).
void mergeOrAdd(std::vector<DicEntry> &entries,
    std::map<std::pair<std::string, std::string>, std::size_t> &byKey, DicEntry e, BuildReport &r)
{
    // The stored value is the index the new line would get; it is used only when the key was new.
    const auto [it, inserted] = byKey.try_emplace({ e.headword, e.code }, entries.size());
    if (inserted) {
        entries.push_back(std::move(e));
        return;
    }
    ++r.merged;
    mergeEntry(entries[it->second], e);
}

// An inflected form (feet, mice, walked) is in the word lists beside its
// base, but is found through the word forms: the lists' tier is its base's,
// not its own.
void untierInflectedForms(std::vector<DicEntry> &entries, const WordNet &wordnet)
{
    // Only single words are checked; a word WordNet knows but does not list as a lemma is treated
    // as an inflected form and gets tier 0.
    for (DicEntry &e : entries)
        if (e.headword.find(' ') == std::string::npos && !wordnet.isLemma(e.headword)
            && wordnet.knows(e.headword))
            e.tier = 0;
}

// "Yellow" (the Mongol) shares WordNet's count with "yellow" (the colour)
// only by spelling: a capitalised headword that also exists in lower case
// counts as never seen.
void unseeCapitalisedTwins(std::vector<DicEntry> &entries)
{
    // The full set is built first, so a capitalised headword is matched against lower-case
    // headwords wherever they appear.
    std::set<std::string> headwords;
    for (const DicEntry &e : entries)
        headwords.insert(e.headword);
    for (DicEntry &e : entries) {
        const std::string l = asciiLower(e.headword);
        // For "Yellow" the lower-case form differs and "yellow" exists, so both counts become
        // zero; "yellow" itself equals its lower case and keeps its counts.
        if (l != e.headword && headwords.contains(l)) {
            e.frequency = 0;
            e.posFrequency = 0;
        }
    }
}

// The household list's words are always kept; those with no line at all are
// reported.
void pinHouseholdWords(std::vector<DicEntry> &entries, std::string_view householdText,
    const WordFrequency &frequency, BuildReport &r)
{
    const std::map<std::string, std::string> household = householdWords(householdText);
    std::set<std::string> found;
    for (DicEntry &e : entries)
        if (household.contains(asciiLower(e.headword))) {
            e.pinned = true;
            found.insert(asciiLower(e.headword));
        }
    for (const auto &word : household)
        if (!found.contains(word.first))
            r.householdMissing.push_back(word.first);
    // A pinned line whose part-of-speech count is zero, such as a capitalised twin zeroed earlier,
    // has the count looked up again.
    for (DicEntry &e : entries)
        if (e.pinned && e.posFrequency == 0)
            e.posFrequency = frequency.count(e.headword, wordNetPos(e.code));
}

void addWordNetExamples(std::vector<DicEntry> &entries, const WordNet &wordnet, BuildReport &r)
{
    for (DicEntry &e : entries) {
        if (!e.example.empty())
            continue;
        e.example = wordnet.example(e.headword, wordNetPos(e.code));
        if (!e.example.empty())
            ++r.examplesFromWordNet;
    }
}

// A noun WordNet gives no example for may be used, after an article or a
// possessive, in the example of another entry.
void borrowNounExamples(std::vector<DicEntry> &entries, BuildReport &r)
{
    std::map<std::string, std::string> nounUses; // word (singular) -> first example using it so
    for (const DicEntry &e : entries) {
        if (e.example.empty())
            continue;
        std::vector<std::string> words;
        std::string word;
        // The appended space flushes the last word; letters and hyphens build a lower-cased word,
        // and any other character ends it.
        for (char c : e.example + ' ') {
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '-') {
                word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            } else if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
        static const std::set<std::string> determiners { "the", "a", "an", "his", "her", "my", "our",
            "their" };
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (!determiners.contains(words[i - 1]))
                continue;
            // try_emplace keeps the first example found in entry order for each word.
            nounUses.try_emplace(words[i], e.example);
            // A word longer than three letters that ends in s is also filed without the s, so "the
            // cats" serves "cat" while "bus" stays whole.
            if (words[i].size() > 3 && words[i].back() == 's')
                nounUses.try_emplace(words[i].substr(0, words[i].size() - 1), e.example);
        }
    }
    for (DicEntry &e : entries) {
        // Only nouns of three or more characters that still have no example can borrow one.
        if (!e.example.empty() || e.code != "n" || e.headword.size() < 3)
            continue;
        if (const auto it = nounUses.find(asciiLower(e.headword)); it != nounUses.end()) {
            e.example = it->second;
            ++r.examplesFromOtherEntries;
        }
    }
}

} // namespace

std::vector<DicEntry> collectEntries(const SourceTexts &in, BuildReport *report)
{
    // Without a caller's report every stage still runs, and the counts go to a local copy that is
    // then discarded.
    BuildReport local;
    BuildReport &r = report ? *report : local;

    WordFrequency frequency;
    frequency.addCntlist(in.cntlist);
    // An empty WordNet is treated as absent, so every WordNet step below is skipped.
    const WordNet *wordnet = in.wordnet && !in.wordnet->empty() ? in.wordnet : nullptr;

    const std::vector<std::string> texts = entryTexts(parseIndex(in.index), in.dict);
    r.sourceEntries = static_cast<int>(texts.size());
    const std::vector<RawEntry> raws = parseEntries(texts, r.fullSpelling);

    std::vector<DicEntry> entries;
    std::map<std::pair<std::string, std::string>, std::size_t> byKey;
    for (std::size_t i = 0; i < raws.size(); ++i)
        if (std::optional<DicEntry> e = lineCandidate(raws[i], i, r.fullSpelling, wordnet, frequency, r))
            mergeOrAdd(entries, byKey, std::move(*e), r);

    // Respelling comes before twin detection and folding, which compare headwords and so see the
    // final spellings.
    if (in.english)
        r.respelled = respellHeadwords(entries, *in.english, frequency);
    if (wordnet)
        untierInflectedForms(entries, *wordnet);
    unseeCapitalisedTwins(entries);
    foldNearDuplicates(entries, r);

    // The overlay is applied after folding and before pinning and examples, so lines it adds are
    // not folded but can still be pinned and given examples.
    const Overlay overlay(in.overlay);
    r.staleOverlayLines = overlay.apply(entries, frequency, &r.overlayChanged);
    pinHouseholdWords(entries, in.household, frequency, r);

    // WordNet examples are added before borrowing, so a noun borrows only when WordNet gave it
    // none.
    if (wordnet)
        addWordNetExamples(entries, *wordnet, r);
    borrowNounExamples(entries, r);
    return entries;
}

DictionaryFiles buildDictionary(const SourceTexts &texts, BuildReport *report)
{
    BuildReport local;
    BuildReport &r = report ? *report : local;
    const std::vector<DicEntry> entries = collectEntries(texts, &r);
    std::vector<DicEntry> lines = selectLines(entries, &r.letters);
    if (texts.english) {
        // Examples are checked only when English word lists are present, against a map of the
        // selected lines' examples by word.
        const std::map<std::string, std::string> others = examplesByWord(lines);
        for (DicEntry &e : lines)
            e.example = checkExample(e, *texts.english, texts.wordnet, others, r.examples);
    }
    // Only the Hindi words of selected lines count toward the collision figures.
    std::set<std::u32string> shown;
    for (const DicEntry &e : lines)
        shown.insert(e.hindiWords.begin(), e.hindiWords.end());
    r.collidingSpellings = countSpellingCollisions(shown, &r.fullSpelling);
    r.collidingBeyondRetroflex
        = countSpellingCollisions(shown, &r.fullSpelling, false, &r.collisionsBeyondRetroflex);
    std::map<std::u32string, std::string> converter;
    std::set<std::string> shownWords;
    std::set<std::string> overlayWords;
    const Overlay overlay(texts.overlay);
    for (const DicEntry &e : lines) {
        for (const std::u32string &w : e.hindiWords) {
            const std::string roman = romanizeWord(w, &r.fullSpelling);
            // emplace keeps the first Roman form for each Hindi word, while hindiOf gathers every
            // Hindi word behind a Roman form, so a form with two entries shows a collision.
            converter.emplace(w, roman);
            r.hindiOf[roman].insert(encodeUtf8(w));
        }
        const std::set<std::string> words = romanWords(e.meaning);
        shownWords.insert(words.begin(), words.end());
    }
    for (const Overlay::Line &line : overlay.lines()) {
        const std::set<std::string> words = romanWords(line.meaning);
        overlayWords.insert(words.begin(), words.end());
    }
    std::set<std::string> converterForms;
    for (const auto &[hindi, roman] : converter)
        converterForms.insert(roman);
    // The converter's Roman forms are the reference that both the shown meanings and the overlay's
    // words are compared with.
    r.twoSpellings = twoSpellings(converter, shownWords);
    r.overlayDrift = spellingDrift(overlayWords, converterForms);
    r.devanagariIncomplete = static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const DicEntry &e) { return !devanagariComplete(e); }));
    // Both files come from the same selected lines, so line n of one matches line n of the other.
    return { formatFile(lines), formatDevanagariFile(lines) };
}

std::string listLoanCandidates(const BuildSources &sources)
{
    const DictdFiles dictd = readDictd(sources.indexPath, sources.dictPath);
    std::set<std::u32string> seen;
    std::string out;
    for (const DicEntry &e :
        collectEntries(SourceTexts { dictd.index, dictd.dict, {}, {}, nullptr, nullptr, {} })) {
        const std::string key = soundKey(e.headword);
        // Headwords containing a space, or whose sound key is shorter than two characters, are
        // skipped, so only single words with a usable key are compared.
        if (key.size() < 2 || e.headword.find(' ') != std::string::npos)
            continue;
        for (const std::u32string &word : e.hindiWords) {
            const std::string roman = romanizeWord(word);
            // A word qualifies only if it has no own spelling yet, and it is listed once per
            // variantKey, so its spelling variants are not printed again.
            if (soundKey(roman) == key && ownSpelling(word).empty() && seen.insert(variantKey(word)).second)
                out += encodeUtf8(word) + '\t' + roman + '\t' + asciiLower(e.headword) + '\n';
        }
    }
    return out;
}

DictionaryFiles buildDictionary(const BuildSources &sources, BuildReport *report)
{
    const DictdFiles dictd = readDictd(sources.indexPath, sources.dictPath);
    std::string cntlist;
    WordNet wordnet;
    // Without a WordNet directory, both the frequency list and WordNet stay empty, and
    // collectEntries then skips every WordNet step.
    if (!sources.wordnetDir.empty()) {
        cntlist = readFile(sources.wordnetDir + "/cntlist.rev");
        wordnet = readWordNet(sources.wordnetDir);
    }
    const std::string overlay = readFileIfNamed(sources.overlayPath);
    const std::string household = readFileIfNamed(sources.householdPath);
    const EnglishWords english
        = readEnglishWords(sources.wordListDir, sources.hunspellDir, sources.spellingReviewPath);
    // The SourceTexts views and pointers refer to these locals, which stay alive until the inner
    // build returns.
    return buildDictionary(
        SourceTexts { dictd.index, dictd.dict, cntlist, overlay, &wordnet, &english, household }, report);
}

} // namespace velmora::dicbuild
