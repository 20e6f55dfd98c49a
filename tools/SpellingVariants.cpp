#include "tools/SpellingVariants.h"

#include "tools/OwnSpellings.h"
#include "tools/Romanizer.h"
#include "tools/Utf8.h"

#include <algorithm>
#include <map>
#include <vector>

namespace velmora::dicbuild {

bool isConsonant(char32_t c)
{
    return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F);
}

// The letter without its nukta for the precomposed nukta letters क़..य़.
char32_t withoutNukta(char32_t c)
{
    static constexpr char32_t plain[] = { U'क', U'ख', U'ग', U'ज', U'ड', U'ढ', U'फ', U'य' };
    return c >= 0x0958 && c <= 0x095F ? plain[c - 0x0958] : c;
}

bool isNasalConsonant(char32_t c)
{
    return c == U'ङ' || c == U'ञ' || c == U'ण' || c == U'न' || c == U'म';
}

bool isVowelSign(char32_t c)
{
    return (c >= 0x093E && c <= 0x094C) || c == 0x0962 || c == 0x0963;
}

// One form for the spelling variants of a word: no nukta, anusvara for
// chandrabindu and for a nasal consonant joined by halant, no joiners.
std::u32string variantKey(std::u32string_view word, bool retroflexAsDental)
{
    std::u32string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char32_t c = withoutNukta(word[i]);
        const char32_t next = i + 1 < word.size() ? withoutNukta(word[i + 1]) : 0;
        // Common misspellings, not other words: ष for श, a halant more or
        // less (गरदन, गर्दन), a visarga (दुःख, दुख), a long vowel first (ईधर)
        // or a long i or u for a short one (भूमि, भूमी), ृ for ्रि (पैतृक,
        // पैत्रिक), च्छ for छ (मगरमच्छ), ङ carrying a vowel for ड़ (बङा).
        if (c == 0x093C || c == 0x200C || c == 0x200D || c == 0x094D || c == 0x0903)
            continue;
        if (c == U'च' && next == 0x094D && i + 2 < word.size() && word[i + 2] == U'छ')
            continue;
        if (c == 0x0943) {
            out += U"रि";
            continue;
        }
        if (c == U'ङ' && isVowelSign(next))
            c = U'ड';
        if (c == U'ष')
            c = U'श';
        if (c == U'ई' || c == U'ऊ')
            c = c == U'ई' ? U'इ' : U'उ';
        if (c == 0x0946)
            c = 0x0947;
        if (word.size() >= 3 && (c == 0x0940 || c == 0x0942))
            c = c == 0x0940 ? 0x093F : 0x0941;
        if (c == U'य' && (next == 0x0947 || next == 0x0940) && !out.empty()) {
            out.push_back(next == 0x0947 ? U'ए' : U'इ'); // लिये and लिए, नयी and नई
            ++i;
            continue;
        }
        // A nasal before a consonant of a class (क..म) is heard as that
        // class's nasal, however written: कुंड and कुण्ड, संबद्ध, सम्बद्ध and
        // समबद्ध, बराम्दा and बरामदा; before another consonant a nasal letter
        // joined by halant is the anusvara (सन्सकार, संस्कार), and so is
        // chandrabindu (हँसना, हंसना).
        const std::size_t at = next == 0x094D ? i + 2 : i + 1;
        const char32_t after = at < word.size() ? withoutNukta(word[at]) : 0;
        const bool nasalLetter = isNasalConsonant(c) && i > 0;
        const bool nasalSound
            = c == 0x0901 || c == 0x0902 || (nasalLetter && (next == 0x094D || !isNasalConsonant(after)));
        if (nasalSound && after >= U'क' && after <= U'म')
            c = after >= U'प' ? U'म' : U'न';
        else if (c == 0x0901 || (nasalLetter && next == 0x094D && isConsonant(after)))
            c = 0x0902;
        if (c == U'ङ' || c == U'ञ' || c == U'ण')
            c = U'न';
        if (retroflexAsDental && c >= U'ट' && c <= U'ढ')
            c = c - U'ट' + U'त';
        out.push_back(c);
    }
    return out;
}

namespace {

int countCollisions(const std::set<std::u32string> &words, const std::set<std::u32string> *full,
    std::set<std::u32string> *colliding, bool retroflexAsDental = false,
    std::vector<std::string> *forms = nullptr)
{
    std::map<std::string, std::set<std::u32string>> byRoman;
    std::map<std::string, std::vector<std::u32string>> spellers;
    for (const std::u32string &w : words) {
        if (w.size() == 1 && isConsonant(w[0]))
            continue; // a letter, not a word
        const std::string roman = romanizeWord(w, full);
        byRoman[roman].insert(variantKey(w, retroflexAsDental));
        spellers[roman].push_back(w);
    }
    int count = 0;
    for (const auto &[roman, keys] : byRoman) {
        // Spellings of one loan the table writes alike (बेंच, बैंच) are one word.
        const std::vector<std::u32string> &same = spellers[roman];
        const bool oneLoan = std::all_of(
            same.begin(), same.end(), [](const std::u32string &w) { return !ownSpelling(w).empty(); });
        if (keys.size() < 2 || oneLoan)
            continue;
        ++count;

        if (colliding)
            colliding->insert(spellers[roman].begin(), spellers[roman].end());
        if (forms) {
            std::string line = roman;
            for (const std::u32string &w : spellers[roman])
                line += ' ' + encodeUtf8(w);
            forms->push_back(line);
        }
    }
    return count;
}

} // namespace

int countSpellingCollisions(const std::set<std::u32string> &words,
    const std::set<std::u32string> *fullSpelling, bool retroflexPairs, std::vector<std::string> *forms)
{
    return countCollisions(words, fullSpelling, nullptr, !retroflexPairs, forms);
}

std::string foldSpelling(std::string_view roman)
{
    std::string out;
    for (std::size_t i = 0; i < roman.size(); ++i) {
        const char c = roman[i];
        const char next = i + 1 < roman.size() ? roman[i + 1] : 0;
        if ((c == 'a' || c == 'e' || c == 'o') && next == c) {
            out.push_back(c == 'a' ? 'a' : c == 'e' ? 'i' : 'u');
            ++i;
        } else if (c == 'f') {
            out += "ph";
        } else {
            out.push_back(c == 'z' ? 'j' : c == 'w' ? 'v' : c == 'q' ? 'k' : c);
        }
    }
    return out;
}

namespace {

std::string joinedForms(const std::set<std::string> &forms)
{
    std::string out;
    for (const std::string &f : forms)
        out += (out.empty() ? "" : "/") + f;
    return out;
}

} // namespace

std::vector<std::string> twoSpellings(
    const std::map<std::u32string, std::string> &converter, const std::set<std::string> &tokens)
{
    std::map<std::u32string, std::set<std::string>> byWord;
    std::map<std::string, std::set<std::string>> byFold;
    std::set<std::string> written;
    for (const auto &[hindi, roman] : converter) {
        // One word with or without the nukta (जहाज, जहाज़), not दिन and दीन.
        std::u32string key;
        for (const char32_t c : hindi)
            if (c != 0x093C)
                key.push_back(withoutNukta(c));
        byWord[key].insert(roman);
        byFold[foldSpelling(roman)].insert(roman);
        written.insert(roman);
    }
    std::vector<std::string> out;
    for (const auto &[key, forms] : byWord)
        if (forms.size() > 1)
            out.push_back(joinedForms(forms));
    std::map<std::string, std::set<std::string>> strays; // fold -> forms
    for (const std::string &token : tokens) {
        const std::string fold = foldSpelling(token);
        if (!written.contains(token) && byFold.contains(fold)) {
            strays[fold].insert(byFold[fold].begin(), byFold[fold].end());
            strays[fold].insert(token);
        }
    }
    for (const auto &[fold, forms] : strays)
        out.push_back(joinedForms(forms));
    return out;
}

std::vector<std::string> spellingDrift(
    const std::set<std::string> &overlayTokens, const std::set<std::string> &converterForms)
{
    std::map<std::string, std::set<std::string>> byFold;
    for (const std::string &token : overlayTokens)
        byFold[foldSpelling(token)].insert(token);
    std::vector<std::string> out;
    for (const auto &[fold, forms] : byFold) {
        const bool distinctWords = std::all_of(
            forms.begin(), forms.end(), [&](const std::string &f) { return converterForms.contains(f); });
        if (forms.size() > 1 && !distinctWords)
            out.push_back(joinedForms(forms));
    }
    return out;
}

std::set<std::string> romanWords(std::string_view text)
{
    std::set<std::string> words;
    std::string word;
    for (const char c : std::string(text) + ' ') {
        if (c >= 'a' && c <= 'z') {
            word.push_back(c);
        } else if (c >= 'A' && c <= 'Z') {
            word.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

std::set<std::u32string> spellingCollisions(const std::set<std::u32string> &words, int *remaining)
{
    std::set<std::u32string> full;
    countCollisions(words, nullptr, &full);
    if (remaining)
        *remaining = countCollisions(words, &full, nullptr);
    return full;
}

} // namespace velmora::dicbuild
