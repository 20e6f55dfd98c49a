/*
 * Builds the word-forms text from WordNet's exception lists and the dictionary's headwords.
 * headwordsOf gathers the lowercased headwords once. An exception line is kept only where the
 * inflected form is not a headword and a base is, which gives an ordered map from form to bases;
 * American spellings of British headwords are then added to that map. The text is a comment
 * header, a [suffixes] section listing SuffixRules in order, and an [exceptions] section with one
 * line per form. The path-taking overload reads the files and word lists and hands their text to
 * the first overload.
 */
#include "tools/WordFormsBuilder.h"

#include "tools/DictdReader.h"
#include "tools/EnglishWords.h"
#include "tools/Utf8.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

namespace velmora::dicbuild {

namespace {

// One detachment rule, written out as a line of the [suffixes] section: part of speech, ending,
// and the replacement only when it is not empty.
struct SuffixRule {
    std::string_view partOfSpeech;
    std::string_view ending;
    std::string_view replacement;
};

// WordNet's morphy rules of detachment, in its order.
constexpr SuffixRule SuffixRules[] = {
    { "noun", "s", "" },
    { "noun", "ses", "s" },
    { "noun", "xes", "x" },
    { "noun", "zes", "z" },
    { "noun", "ches", "ch" },
    { "noun", "shes", "sh" },
    { "noun", "men", "man" },
    { "noun", "ies", "y" },
    { "verb", "s", "" },
    { "verb", "ies", "y" },
    { "verb", "es", "e" },
    { "verb", "es", "" },
    { "verb", "ed", "e" },
    { "verb", "ed", "" },
    { "verb", "ing", "e" },
    { "verb", "ing", "" },
    { "adj", "er", "" },
    { "adj", "est", "" },
    { "adj", "er", "e" },
    { "adj", "est", "e" },
};

// A line's headword is the text before its first "||", or the whole line when there is none, in
// ASCII lower case; empty results such as blank lines are skipped, and repeated headwords collapse
// in the set.
std::set<std::string, std::less<>> headwordsOf(std::string_view dictionaryText)
{
    std::set<std::string, std::less<>> headwords;
    for (const std::string_view line : splitText(dictionaryText, "\n")) {
        const std::string word = asciiLower(line.substr(0, line.find("||")));
        if (!word.empty())
            headwords.insert(word);
    }
    return headwords;
}

} // namespace

std::string buildWordForms(const std::array<std::string_view, 4> &exceptionTexts,
    std::string_view dictionaryText, const std::map<std::string, std::string> &spellings)
{
    const auto headwords = headwordsOf(dictionaryText);
    // Inflected form -> base forms, parts of speech in list order.
    std::map<std::string, std::vector<std::string>> forms;
    for (const std::string_view text : exceptionTexts) {
        for (const std::string_view line : splitText(text, "\n")) {
            const std::vector<std::string_view> fields = dicbuild::fields(line);
            // Multi-word forms (written with '_') cannot be typed as one word.
            if (fields.size() < 2 || fields[0].find('_') != std::string::npos)
                continue;
            const std::string inflected = asciiLower(fields[0]);
            // A form that is itself a headword is found directly, so it gets no exception line.
            if (headwords.contains(inflected))
                continue;
            for (size_t i = 1; i < fields.size(); ++i) {
                const std::string base = asciiLower(fields[i]);
                // Bases are kept only when the dictionary has them and they differ from the form:
                // for the verb.exc line "ran run", with run a headword and ran not, forms["ran"]
                // becomes {"run"}.
                if (base == inflected || !headwords.contains(base))
                    continue;
                // The entry is created only once a base qualifies, so a form with no kept base
                // never reaches the output; the find keeps a base that two exception files both
                // give listed once.
                std::vector<std::string> &bases = forms[inflected];
                if (std::find(bases.begin(), bases.end(), base) == bases.end())
                    bases.push_back(base);
            }
        }
    }

    // With color mapped to colour, colour a headword and color not, this adds the line "color
    // colour"; short-circuiting means forms[american] creates no entry unless the first two tests
    // pass.
    for (const auto &[american, british] : spellings)
        if (headwords.contains(british) && !headwords.contains(american)
            && std::find(forms[american].begin(), forms[american].end(), british) == forms[american].end())
            forms[american].push_back(british);

    std::string out = "# Velmora's English word forms, made by velmora-dicbuild (see data/README.md)\n"
                      "# from WordNet 3.0 (wordnet-base): its suffix rules and its exception lists\n"
                      "# noun.exc, verb.exc, adj.exc and adv.exc, keeping the forms whose base form\n"
                      "# is a headword of Complete.dic, and American spellings of British\n"
                      "# headwords (color colour) from the wamerican and wbritish word lists.\n"
                      "# WordNet 3.0 licence, Princeton University.\n"
                      "[suffixes]\n";
    // Rules print in table order, and an empty replacement is left off, so { "noun", "s", "" }
    // prints "noun s" and { "verb", "ies", "y" } prints "verb ies y".
    for (const SuffixRule &rule : SuffixRules) {
        out.append(rule.partOfSpeech).append(" ").append(rule.ending);
        if (!rule.replacement.empty())
            out.append(" ").append(rule.replacement);
        out.append("\n");
    }
    out.append("[exceptions]\n");
    // The map iterates in byte order of the inflected form, so exception lines come out sorted;
    // each base list keeps the order its bases were first found in: noun, verb, adj and adv files,
    // then spellings.
    for (const auto &[inflected, bases] : forms) {
        out.append(inflected);
        for (const std::string &base : bases)
            out.append(" ").append(base);
        out.append("\n");
    }
    return out;
}

std::string buildWordForms(
    const std::string &wordnetDir, const std::string &dictionaryPath, const std::string &wordListDir)
{
    // Texts are read in ExceptionLists order, the order the first overload takes them in.
    std::array<std::string, 4> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = readFile(wordnetDir + "/" + std::string(ExceptionLists[i]) + ".exc");
    const std::string dictionary = readFile(dictionaryPath);
    const EnglishWords english = readEnglishWords(wordListDir, {});
    return buildWordForms(
        { texts[0], texts[1], texts[2], texts[3] }, dictionary, english.americanToBritish());
}

} // namespace velmora::dicbuild
