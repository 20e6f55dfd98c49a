// The reviewed table of words people spell their own way: how it is read,
// how a homograph loan keeps to its headword, the sound-alike key that
// finds loans, and the built-in table against fifty everyday loans.

#include "ToolsTestSupport.h"

#include "tools/OwnSpellings.h"
#include "tools/Romanizer.h"
#include "tools/SpellingVariants.h"
#include "tools/Utf8.h"

#include <QTest>

#include <stdexcept>

using namespace velmora::dicbuild;

class tst_OwnSpellings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheTable();
    void keepsAHomographToItsHeadword();
    void soundKey_data();
    void soundKey();
    void writesTheCommonestLoansAsEnglish();
    void countsWordsWrittenTwoWays();
};

void tst_OwnSpellings::readsTheTable()
{
    const OwnSpellings table("# c\nट्रैक्टर\ttractor\tloan\nसाफ\tsaaf\tword\nबस\tbus\tloan\tbus, minibus\n");
    QCOMPARE(table.rows().size(), 3u);
    QCOMPARE(table.spelling(U"ट्रैक्टर"), std::string_view("tractor"));
    QCOMPARE(table.spelling(U"साफ़"), std::string_view("saaf")); // the nukta is a variant
    QCOMPARE(table.spelling(U"बस"), std::string_view()); // a homograph is not everywhere
    QCOMPARE(table.homographsFor("Minibus").size(), 1u);
    for (const char *bad :
        { "बस\tbus\n", "बस\tbus\tenglish\n", "bus\tbus\tloan\n", "साफ\tsaaf\tword\nसाफ़\tsaf\tword\n" })
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, OwnSpellings { bad });
}

void tst_OwnSpellings::keepsAHomographToItsHeadword()
{
    const OwnSpellings table("बस\tbus\tloan\tbus\n");
    const std::vector<std::u32string> words { U"बस", U"गाड़ी" };
    QCOMPARE(
        withHomographLoans("bas, gaadi; basera", "Bus", words, table), std::string("bus, gaadi; basera"));
    QCOMPARE(withHomographLoans("bas, kaafi", "enough", words, table), std::string("bas, kaafi"));
    QCOMPARE(withHomographLoans("bas", "bus", { U"बास" }, table), std::string("bas"));
}

void tst_OwnSpellings::soundKey_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("roman");
    QTest::addColumn<bool>("alike");
    QTest::newRow("bus") << u"bus"_qs << u"bas"_qs << true;
    QTest::newRow("bread") << u"bread"_qs << u"bred"_qs << true;
    QTest::newRow("engine: soft g") << u"engine"_qs << u"injan"_qs << true;
    QTest::newRow("taxi: x") << u"taxi"_qs << u"taiksi"_qs << true;
    QTest::newRow("tractor") << u"tractor"_qs << u"traiktar"_qs << true;
    QTest::newRow("station: tion") << u"station"_qs << u"steshan"_qs << true;
    QTest::newRow("phone: ph, silent e") << u"phone"_qs << u"fon"_qs << true;
    QTest::newRow("plate is not plant") << u"plate"_qs << u"plant"_qs << false;
    QTest::newRow("initial vowel counts") << u"ink"_qs << u"nk"_qs << false;
}

void tst_OwnSpellings::soundKey()
{
    QFETCH(QString, english);
    QFETCH(QString, roman);
    QFETCH(bool, alike);
    QCOMPARE(velmora::dicbuild::soundKey(english.toStdString())
            == velmora::dicbuild::soundKey(roman.toStdString()),
        alike);
}

// Everyday loans come out in their English spelling: through the romanizer,
// or for a homograph (बस), in its headword's line; and sampled rows of the
// built-in table do what they say.
void tst_OwnSpellings::writesTheCommonestLoansAsEnglish()
{
    const std::vector<QStringList> rows
        = toolstest::dataRows(toolstest::readSourceFile(u"tests/tools/data/common-loans.tsv"_qs));
    QCOMPARE(rows.size(), 50u);
    const OwnSpellings &table = OwnSpellings::bundled();
    for (const QStringList &row : rows) {
        const std::u32string hindi = decodeUtf8(row.at(0).toStdString());
        const std::string want = row.at(1).toStdString();
        const auto homographs = table.homographsFor(want);
        const bool byHeadword = std::any_of(homographs.begin(), homographs.end(),
            [&](const OwnSpellings::Row *r) { return variantKey(r->hindi) == variantKey(hindi); });
        QVERIFY2(byHeadword || romanizeWord(hindi) == want, qPrintable(row.join(u' ')));
    }
    // कोन is "cone" only in its own lines: angle (कोण) is kon.
    QCOMPARE(romanizeWord(U"कोण"), std::string("kon"));
    QCOMPARE(withHomographLoans("kon", "cone", { U"कोन" }, table), std::string("cone"));
    const std::vector<OwnSpellings::Row> &all = table.rows();
    QVERIFY(all.size() >= 500);
    for (std::size_t i = 0; i < all.size(); i += 25)
        if (all[i].onlyFor.empty())
            QCOMPARE(romanizeWord(all[i].hindi), all[i].roman);
}

void tst_OwnSpellings::countsWordsWrittenTwoWays()
{
    QCOMPARE(foldSpelling("jahaaz"), foldSpelling("jahaj"));
    QCOMPARE(foldSpelling("saaf"), foldSpelling("saaph"));
    QVERIFY(foldSpelling("bus") != foldSpelling("bas"));
    // The converter's two forms of one word (nukta or not), and an
    // overlay word beside the converter's form of it; not दिन and दीन.
    const std::map<std::u32string, std::string> converter { { U"जहाज", "jahaj" }, { U"जहाज़", "jahaz" },
        { U"शादी", "shadi" }, { U"दिन", "din" }, { U"दीन", "deen" }, { U"मारना", "maarna" },
        { U"मरना", "marna" } };
    const std::vector<std::string> two = twoSpellings(converter, romanWords("Shaadi; din, marna maarna"));
    QCOMPARE(two, (std::vector<std::string> { "jahaj/jahaz", "shaadi/shadi" }));
    // In the overlay itself: saaman and saamaan drift; maarna and marna are
    // two words the converter writes.
    const std::vector<std::string> drift
        = spellingDrift({ "saaman", "saamaan", "maarna", "marna", "ghar" }, { "maarna", "marna" });
    QCOMPARE(drift, (std::vector<std::string> { "saamaan/saaman" }));
}

QTEST_GUILESS_MAIN(tst_OwnSpellings)
#include "tst_ownspellings.moc"
