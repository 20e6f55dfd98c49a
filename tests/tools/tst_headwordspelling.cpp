// Headwords chosen by usefulness and spelled the house way: the word-list
// tiers, British and American spellings as one word, misspelt source
// headwords, the household list and the overlay's first line.

#include "ToolsTestSupport.h"

#include "tools/EnglishWords.h"
#include "tools/HeadwordSpelling.h"
#include "tools/Overlay.h"
#include "tools/Selection.h"
#include "tools/WordFormsBuilder.h"
#include "tools/WordFrequency.h"

#include <QTest>

#include <stdexcept>

using namespace velmora::dicbuild;

namespace {

// Small lists in SCOWL's shape: the small ones hold the common words.
EnglishWords sampleWords()
{
    // Tier 4 holds the common spellings, tier 2 forms that look misspelt, and tier 1 a rare word.
    // The review marks "mahal" as a word and "dejure" as misspelt. After pairSpellings,
    // british("color") gives "colour".
    EnglishWords w;
    w.addList("color\nneighbor\nonion\nmattress\nsmoke\nfree\n", 4, false);
    w.addList("colour\nneighbour\nonion\nmattress\nsmoke\nfree\n", 4, true);
    w.addList("matres\nmatrass\ncolor's\n", 2, false);
    w.addList("Sunday\n", 4, true);
    w.addList("aardvark\n", 1, true);
    w.addReview("mahal\tword\ndejure\tmisspelt\n");
    w.pairSpellings();
    return w;
}

// Builds an entry with only headword, code (default "n") and meaning set, so that ordering and
// respelling depend on the fields a test sets afterwards.
DicEntry line(const std::string &headword, const std::string &meaning, const std::string &code = "n")
{
    DicEntry e;
    e.headword = headword;
    e.code = code;
    e.meaning = meaning;
    return e;
}

} // namespace

class tst_HeadwordSpelling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void knowsWordsByTier_data();
    void knowsWordsByTier();
    void countsBritishAndAmericanAsOneWord();
    void replacesAMisspeltHeadwordByTheWordMeant();
    void ranksCommonWordsAndMisspellingsLast();
    void readsTheHouseholdListAndTheFirstLine();
    void listsTheAmericanSpellingAsAWordForm();
};

void tst_HeadwordSpelling::knowsWordsByTier_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("tier");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("misspeltFor"); // the neighbours, joined by spaces
    QTest::newRow("small list") << u"onion"_qs << 4 << true << QString();
    QTest::newRow("a name in lower case") << u"sunday"_qs << 4 << true << QString();
    // The possessive gets tier 0 even though it sits in the tier-2 list.
    QTest::newRow("possessive skipped") << u"color's"_qs << 0 << false << QString();
    QTest::newRow("reviewed Indian word") << u"mahal"_qs << 0 << true << QString();
    // "mattress" (tier 4), "matrass" and "matres" (tier 2) are each one edit away, and the
    // neighbours come back with the higher tier first.
    QTest::newRow("one edit from three, commonest first")
        << u"matress"_qs << 0 << false << u"mattress matrass matres"_qs;
    // Although both halves are common words, the joined form is unknown and has no neighbour.
    QTest::newRow("two common words run together") << u"smokefree"_qs << 0 << false << QString();
    QTest::newRow("reviewed misspelling is never respelled") << u"dejure"_qs << 0 << false << QString();
    QTest::newRow("unknown with no neighbour") << u"qwxyz"_qs << 0 << false << QString();
}

void tst_HeadwordSpelling::knowsWordsByTier()
{
    QFETCH(QString, word);
    QFETCH(int, tier);
    QFETCH(bool, known);
    QFETCH(QString, misspeltFor);
    const EnglishWords w = sampleWords();
    QCOMPARE(w.tier(word.toStdString()), tier);
    QCOMPARE(w.known(word.toStdString()), known);
    QStringList near;
    for (const std::string &n : w.misspeltFor(word.toStdString()))
        near << toolstest::q(n);
    QCOMPARE(near.join(u' '), misspeltFor);
}

void tst_HeadwordSpelling::countsBritishAndAmericanAsOneWord()
{
    const EnglishWords w = sampleWords();
    // The mapping runs one way only, from the American to the British spelling, and ignores a
    // leading capital. A British or unpaired word gives an empty string.
    QCOMPARE(w.british("color"), std::string("colour"));
    QCOMPARE(w.british("Neighbor"), std::string("neighbour"));
    QCOMPARE(w.british("colour"), std::string());
    QCOMPARE(w.british("onion"), std::string());
    WordFrequency frequency;
    // WordNet cntlist.rev lines give sense key, sense number and tag count, so the merged colour
    // entry sums 40 and 2 to 42.
    frequency.addCntlist("color%1:07:00:: 1 40\ncolour%1:07:00:: 1 2\n");
    // "color" and "colour" merge into one lower-case entry with the duplicate "rang" dropped,
    // while "Color" becomes a separate "Colour". That makes two respellings to British.
    std::vector<DicEntry> entries { line("color", "rang"), line("Color", "rang"),
        line("colour", "varn; rang") };
    const RespellReport report = respellHeadwords(entries, w, frequency);
    QCOMPARE(entries.size(), 2u);
    QCOMPARE(entries[0].headword, std::string("colour"));
    QCOMPARE(entries[0].meaning, std::string("rang; varn"));
    QCOMPARE(entries[0].frequency, 42L);
    QCOMPARE(entries[1].headword, std::string("Colour"));
    QCOMPARE(report.toBritish.size(), 2u);
}

void tst_HeadwordSpelling::replacesAMisspeltHeadwordByTheWordMeant()
{
    const EnglishWords w = sampleWords();
    std::vector<DicEntry> entries { line("matress", "gadda"), line("dejure", "vidhi se"),
        line("aardvrk", "jantu"), line("onion", "pyaaz"), line("smokefree", "dhuan rahit") };
    // With an empty frequency table, the choices here rest on tiers and the review alone.
    const RespellReport report = respellHeadwords(entries, w, WordFrequency());
    QCOMPARE(entries[0].headword, std::string("mattress"));
    QCOMPARE(entries[0].tier, 4);
    QCOMPARE(report.corrected.at("matress"), std::string("mattress"));
    // Reviewed, and one edit only from a word of the huge lists: kept as
    // written, ranked last.
    QVERIFY(entries[1].misspelt && entries[2].misspelt);
    QCOMPARE(entries[2].headword, std::string("aardvrk"));
    QVERIFY(!entries[3].misspelt && !entries[4].misspelt);
}

// The tier outranks frequency (tier 4 with 2 beats tier 1 with 30), and a misspelt entry comes
// last even with frequency 1000, after a bare entry with no tier or frequency.
void tst_HeadwordSpelling::ranksCommonWordsAndMisspellingsLast()
{
    DicEntry onion = line("onion", "pyaaz");
    onion.tier = 4;
    onion.frequency = 2;
    onion.example = "Cut the onion.";
    DicEntry rare = line("oolite", "patthar");
    rare.tier = 1;
    rare.frequency = 30;
    rare.example = "An oolite.";
    DicEntry misspelt = line("obligetion", "daayitva");
    misspelt.misspelt = true;
    misspelt.frequency = 1000;
    misspelt.example = "An obligetion.";
    QVERIFY(selectedBefore(onion, rare));
    QVERIFY(selectedBefore(rare, misspelt));
    QVERIFY(selectedBefore(line("zzz", "x"), misspelt));
}

void tst_HeadwordSpelling::readsTheHouseholdListAndTheFirstLine()
{
    // Household lines are group, tab, word, and "#" lines are skipped. The result maps the
    // lower-cased word to its group, and a line without a tab throws.
    const auto words = householdWords("# comment\nkitchen\tBrinjal\nmonths and days\tJanuary\n");
    QCOMPARE(words.size(), 2u);
    QCOMPARE(words.at("brinjal"), std::string("kitchen"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, householdWords("kitchen brinjal\n"));

    // Before the overlay, the verb line leads because its posFrequency (90) beats the noun's (10).
    std::vector<DicEntry> entries { line("train", "shiksha dena", "vt"), line("train", "relgadi") };
    entries[0].posFrequency = 90;
    entries[1].posFrequency = 10;
    entries[1].sourceOrder = 1;
    QVERIFY(listedBefore(entries[0], entries[1]));
    // Overlay fields are headword, code with "*", meaning, an empty field and Devanagari. Applying
    // it puts "train, rail" before the noun's own meaning and moves the noun line ahead of the
    // verb.
    const Overlay overlay("train\tn*\ttrain, rail\t\tट्रेन, रेल\n");
    QVERIFY(overlay.apply(entries, WordFrequency()).empty());
    QCOMPARE(entries[1].meaning, std::string("train, rail; relgadi"));
    QVERIFY(listedBefore(entries[1], entries[0]));
    // An overlay code the table lacks ("q") throws at construction.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Overlay("train\tq*\ttrain\t\tट्रेन\n"));
}

void tst_HeadwordSpelling::listsTheAmericanSpellingAsAWordForm()
{
    // "center" maps to "centre", which is not a headword here, so only color and theater appear
    // among the exceptions.
    const std::string forms
        = buildWordForms({ "", "", "", "" }, "colour||n||rang||\r\ntheatre||n||rangmanch||\r\n",
            { { "color", "colour" }, { "center", "centre" }, { "theater", "theatre" } });
    const QString exceptions = toolstest::q(forms.substr(forms.find("[exceptions]")));
    QCOMPARE(exceptions, u"[exceptions]\ncolor colour\ntheater theatre\n"_qs);
}

QTEST_GUILESS_MAIN(tst_HeadwordSpelling)
#include "tst_headwordspelling.moc"
