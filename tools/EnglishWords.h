#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace velmora::dicbuild {

// What velmora-dicbuild knows of English spelling beyond WordNet: the
// packaged word lists (wamerican-*, wbritish-*: SCOWL's size levels, so
// the smallest list a word is in says how common it is) and hunspell's
// en_GB and en_US dictionaries.
//
// Tiers: 4 for a word of the small lists, 3 of the standard ones, 2 of the
// large, 1 of the huge, 0 for a word of none.
class EnglishWords {
public:
    EnglishWords();
    ~EnglishWords();
    EnglishWords(EnglishWords &&) noexcept;
    EnglishWords &operator=(EnglishWords &&) noexcept;

    // One list, a word a line (possessives in "'s" are skipped).
    void addList(std::string_view text, int tier, bool british);
    // The reviewed verdicts (data/spelling-review.tsv): "word TAB word" for
    // a word English text uses that no list has (mahal, dhoti: known, never
    // corrected), "word TAB name" for a name examples write in lower case
    // (krishna: Krishna), "word TAB misspelt" for a misspelling no one word is
    // meant by (dejure), "word TAB correct TAB correction" for an example's
    // misspelling whose correction was read in its sentences (postmartum:
    // postmortem), "word TAB leave" for one no correction fits. '#' starts a
    // comment line. Throws std::runtime_error naming a line with another
    // verdict.
    void addReview(std::string_view text);
    // Reviewed as a misspelling.
    bool reviewedMisspelt(std::string_view word) const { return m_misspelt.contains(asciiLowerCopy(word)); }
    // The reviewed correction of an example's word; empty when there is none.
    std::string reviewedCorrection(std::string_view word) const;
    // Reviewed as an example's misspelling that is left as written.
    bool reviewedLeft(std::string_view word) const { return m_left.contains(asciiLowerCopy(word)); }

    // A hunspell dictionary (.aff and .dic paths); ignored when missing.
    void addSpeller(const std::string &affPath, const std::string &dicPath);

    bool empty() const { return m_tiers.empty(); }

    // The highest tier of a word as written, in lower case, and capitalised.
    int tier(std::string_view word) const;
    // In a list or accepted by a speller.
    bool known(std::string_view word) const;
    // As written, accepted by a speller or the reviewed list (with no
    // speller: in a list as written). What examples are checked against.
    bool accepted(std::string_view word) const;
    // A name the reviewed list says is written with a capital (krishna).
    bool reviewedName(std::string_view word) const { return m_names.contains(asciiLowerCopy(word)); }

    // Accepted by every speller (true when there is none).
    bool spelledRight(std::string_view word) const;
    // The spellers' suggestions: the first speller's, or the next one's when
    // it has none.
    std::vector<std::string> suggestions(std::string_view word) const;

    // The British spelling of a word only the American lists have and that
    // differs from a word only the British lists have by one of the usual
    // pairs (color/colour, center/centre, organize/organise, analyze/
    // analyse, catalog/catalogue, defense/defence, esophagus/oesophagus,
    // traveled/travelled, program/programme); empty for other words.
    std::string british(std::string_view word) const;
    const std::map<std::string, std::string> &americanToBritish() const { return m_british; }

    // A word of lower-case letters in no list and no speller, in neither
    // case, and not two common words run together: the list words one edit
    // (a letter added, dropped, changed, or two swapped) from it, most
    // common tier first. Empty for other words and for unknown words with no
    // neighbour.
    std::vector<std::string> misspeltFor(std::string_view word) const;

    // The lower-case words of the large lists (tier 2 and up) of a length,
    // sorted.
    const std::vector<std::string> &largeListWords(std::size_t length) const;

    // Pairs the British-only and American-only words; call after the lists.
    void pairSpellings();

private:
    std::unordered_map<std::string, int> m_tiers; // word -> highest tier
    std::unordered_map<std::string, int> m_side; // 1 American, 2 British, 3 both
    std::map<std::string, std::string> m_british; // American -> British
    std::vector<std::unique_ptr<Hunspell>> m_spellers;
    mutable std::map<std::string, std::vector<std::string>, std::less<>> m_suggested; // hunspell is slow
    mutable std::vector<std::vector<std::string>> m_largeByLength; // built when first asked
    std::set<std::string, std::less<>> m_allowed; // reviewed words, lower case
    std::set<std::string, std::less<>> m_names; // reviewed names, lower case
    std::set<std::string, std::less<>> m_misspelt; // reviewed misspellings, lower case
    std::map<std::string, std::string, std::less<>> m_corrections; // reviewed: example word -> correction
    std::set<std::string, std::less<>> m_left; // reviewed: example words left as written
    static std::string asciiLowerCopy(std::string_view word);
};

// Reads the lists of /usr/share/dict and the spellers of /usr/share/hunspell
// (either folder may be empty: nothing is read from it),
// and the reviewed verdicts of `reviewPath` (empty: none).
EnglishWords readEnglishWords(
    const std::string &listDir, const std::string &hunspellDir, const std::string &reviewPath = {});

} // namespace velmora::dicbuild
