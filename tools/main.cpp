// velmora-dicbuild: builds Complete.dic from the FreeDict English-Hindi
// dictionary (dictd format) and WordNet's tagged-sense counts, or romanizes
// Devanagari lines (--romanize). See data/README.md.

#include "tools/DictdReader.h"
#include "tools/DictionaryBuilder.h"
#include "tools/Romanizer.h"
#include "tools/Utf8.h"
#include "tools/WordFormsBuilder.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// Printed to standard output for --help and to standard error for a bad argument, which then exits
// with a different status.
void usage(std::ostream &out)
{
    out << "usage: velmora-dicbuild [--index FILE] [--dict FILE.dz] [--wordnet DIR] [--overlay FILE]\n"
           "                        [--wordlists DIR] [--hunspell DIR]\n"
           "                        [--spelling-review FILE] [--household FILE] [--output FILE]\n"
           "                        [--devanagari FILE] [--verbose]\n"
           "       velmora-dicbuild --loan-candidates   (Hindi words that sound like their headword)\n"
           "       velmora-dicbuild --romanize  < devanagari-lines > roman-lines\n"
           "       velmora-dicbuild --wordforms FILE [--from Complete.dic] [--wordnet DIR]\n"
           "Defaults: --index /usr/share/dictd/freedict-eng-hin.index\n"
           "          --dict /usr/share/dictd/freedict-eng-hin.dict.dz\n"
           "          --wordnet /usr/share/wordnet  --output Complete.dic\n"
           "          --devanagari Devanagari.txt beside the output\n"
           "          --wordlists /usr/share/dict  --hunspell /usr/share/hunspell\n";
}

// Reads standard input to its end one line at a time; a trailing carriage return is removed, so
// files with CRLF endings romanize the same as LF ones.
int romanizeLines()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::cout << velmora::dicbuild::romanize(line) << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    velmora::dicbuild::BuildSources sources;
    std::string output = "Complete.dic";
    std::string devanagari; // empty: Devanagari.txt beside the output
    std::string wordForms; // set: write the word-forms file instead
    std::string from = "Complete.dic";
    bool verbose = false; // name every headword respelled
    bool loanCandidates = false; // list the Hindi words that sound like their headword
    // Options are read left to right, and a repeated option keeps its last value. An option that
    // needs a value but comes last, or any unknown argument, prints the usage and exits with
    // status 2.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // --romanize acts at once: arguments after it are never read, and no dictionary is built.
        if (arg == "--romanize") {
            return romanizeLines();
        } else if (arg == "--index" && hasValue) {
            sources.indexPath = argv[++i];
        } else if (arg == "--dict" && hasValue) {
            sources.dictPath = argv[++i];
        } else if (arg == "--wordnet" && hasValue) {
            sources.wordnetDir = argv[++i];
        } else if (arg == "--overlay" && hasValue) {
            sources.overlayPath = argv[++i];
        } else if (arg == "--wordlists" && hasValue) {
            sources.wordListDir = argv[++i];
        } else if (arg == "--spelling-review" && hasValue) {
            sources.spellingReviewPath = argv[++i];
        } else if (arg == "--household" && hasValue) {
            sources.householdPath = argv[++i];
        } else if (arg == "--hunspell" && hasValue) {
            sources.hunspellDir = argv[++i];
        } else if (arg == "--loan-candidates") {
            loanCandidates = true;
        } else if (arg == "--output" && hasValue) {
            output = argv[++i];
        } else if (arg == "--devanagari" && hasValue) {
            devanagari = argv[++i];
        } else if (arg == "--wordforms" && hasValue) {
            wordForms = argv[++i];
        } else if (arg == "--from" && hasValue) {
            from = argv[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        } else {
            usage(std::cerr);
            return 2;
        }
    }
    // Any std::exception from reading, building or writing is caught below and reported as one
    // line with exit status 1.
    try {
        // The modes take precedence in this order whatever order the options came in: --wordforms,
        // then --loan-candidates, then the full build. The word-forms file reads the dictionary
        // named by --from, not --output.
        if (!wordForms.empty()) {
            velmora::dicbuild::writeFile(
                wordForms, velmora::dicbuild::buildWordForms(sources.wordnetDir, from, sources.wordListDir));
            std::cerr << "wrote " << wordForms << '\n';
            return 0;
        }
        if (loanCandidates) {
            std::cout << velmora::dicbuild::listLoanCandidates(sources);
            return 0;
        }
        if (devanagari.empty())
            devanagari = (std::filesystem::path(output).parent_path() / "Devanagari.txt").string();
        velmora::dicbuild::BuildReport report;
        // buildDictionary fills report as it builds; every count and list printed below comes from
        // it.
        const velmora::dicbuild::DictionaryFiles files = velmora::dicbuild::buildDictionary(sources, &report);
        // Velmora refuses a Devanagari file whose headwords are not
        // Complete.dic's, line for line: one written without the other is
        // never read wrong.
        velmora::dicbuild::writeFile(output, files.dictionary);
        velmora::dicbuild::writeFile(devanagari, files.devanagari);
        std::cerr << "source entries " << report.sourceEntries << ", without Hindi meaning "
                  << report.withoutMeaning << ", merged " << report.merged << ", unknown part of speech "
                  << report.unknownPartOfSpeech << ", unparsed " << report.unparsed << '\n';
        std::cerr << "examples from WordNet " << report.examplesFromWordNet << ", from other entries "
                  << report.examplesFromOtherEntries << ", near-duplicate lines folded "
                  << report.nearDuplicates << ", overlay lines applied " << report.overlayChanged
                  << ", Roman spellings shared by two words " << report.collidingSpellings << " ("
                  << report.collidingBeyondRetroflex << " not counting retroflex pairs)\n";
        // Each overlay line that changed nothing is printed as path:number, naming the file and
        // line together with the headword and code it held.
        for (const auto &stale : report.staleOverlayLines)
            std::cerr << sources.overlayPath << ':' << stale.number << ": changes nothing: " << stale.headword
                      << ' ' << stale.code << '\n';
        for (const auto &l : report.letters)
            std::cerr << l.letter << ": " << l.places << " of " << l.candidates << '\n';
        std::cerr << "headwords in British spelling " << report.respelled.toBritish.size()
                  << ", misspellings corrected " << report.respelled.corrected.size() << ", marked misspelt "
                  << report.respelled.misspelt.size() << '\n';
        // Without --verbose these loops run over an empty container of the same type, so the
        // summary counts still print but the individual entries do not.
        for (const auto &[from, to] :
            verbose ? report.respelled.corrected : decltype(report.respelled.corrected) {})
            std::cerr << "corrected: " << from << " -> " << to << '\n';
        for (const std::string &form :
            verbose ? report.collisionsBeyondRetroflex : std::vector<std::string> {})
            std::cerr << "shared by two words: " << form << '\n';
        std::cerr << "example words corrected " << report.examples.corrected << " (names capitalised "
                  << report.examples.capitalised << "), left with no single correction "
                  << report.examples.leftAmbiguous << ", examples replaced by WordNet's "
                  << report.examples.replaced << ", left with a misspelling " << report.examples.leftMisspelt
                  << ", fragments left " << report.examples.leftFragments << ", left without the headword "
                  << report.examples.leftWithoutHeadword << '\n';
        for (const auto &c :
            verbose ? report.examples.corrections : std::vector<velmora::dicbuild::ExampleWord> {})
            std::cerr << "example word corrected: " << c.word << " -> " << c.result << " (" << c.headword
                      << "; " << c.nearest << ")\n";
        for (const auto &c :
            verbose ? report.examples.leftAlone : std::vector<velmora::dicbuild::ExampleWord> {})
            std::cerr << "example word left: " << c.word << " (" << c.headword << "; " << c.nearest << ")\n";
        std::cerr << "Hindi words written two ways " << report.twoSpellings.size() << ", overlay words "
                  << report.overlayDrift.size() << '\n';
        // Each two-spellings entry is a slash-separated list of Roman forms; every form found in
        // hindiOf is followed by each Hindi word listed for it, as form=hindi.
        for (const std::string &forms : verbose ? report.twoSpellings : std::vector<std::string> {}) {
            std::cerr << "two spellings: " << forms;
            for (const std::string_view form : velmora::dicbuild::splitText(forms, "/"))
                if (const auto it = report.hindiOf.find(std::string(form)); it != report.hindiOf.end())
                    for (const std::string &hindi : it->second)
                        std::cerr << ' ' << form << '=' << hindi;
            std::cerr << '\n';
        }
        // Overlay drift and household words without a line print whether or not --verbose is
        // given.
        for (const std::string &forms : report.overlayDrift)
            std::cerr << "overlay spelling drift: " << forms << '\n';
        for (const std::string &word : report.householdMissing)
            std::cerr << "household word without a line: " << word << '\n';
        for (const std::string &word : verbose ? report.respelled.misspelt : std::vector<std::string> {})
            std::cerr << "misspelt: " << word << '\n';
        std::cerr << "lines whose Devanagari lacks a sense or word " << report.devanagariIncomplete << '\n';
        std::cerr << "wrote " << output << " and " << devanagari << '\n';
    } catch (const std::exception &e) {
        // Exit status is 1 for a failure here, 2 for bad arguments and 0 otherwise.
        std::cerr << "velmora-dicbuild: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
