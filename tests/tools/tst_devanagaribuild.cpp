// The Devanagari meaning of each line follows its Roman meaning through the
// build: the same senses and words, in the same order, whatever the steps
// drop, merge or respell; only the Roman spelling of a word changes alone.

#include "ToolsTestSupport.h"

#include "tools/DicWriter.h"
#include "tools/DictionaryBuilder.h"
#include "tools/EntryText.h"
#include "tools/MeaningSenses.h"

#include <QTest>

#include <stdexcept>

using namespace velmora::dicbuild;
using toolstest::q;

class tst_DevanagariBuild : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsTheSensesTheRomanKeeps_data();
    void keepsTheSensesTheRomanKeeps();
    void followsMergesFoldsAndLoans();
    void writesEmptyRatherThanWrongSenses();
};

void tst_DevanagariBuild::keepsTheSensesTheRomanKeeps_data()
{
    QTest::addColumn<QStringList>("senses");
    QTest::addColumn<QString>("devanagari");
    // Raw senses are in source form, with ~ for spaces. ? is a sense with no Hindi, and the
    // repeated चारो~ओर is kept once, so two of the four senses remain.
    QTest::newRow("senses without Hindi dropped, repeats once")
        << QStringList { u"चारो~ओर"_qs, u"?"_qs, u"इधर~उधर"_qs, u"चारो~ओर"_qs } << u"चारो ओर; इधर उधर"_qs;
    // Braces become a bracketed note, and square brackets become an alternative after a slash,
    // just as in the Roman meaning.
    QTest::newRow("notes and alternatives") << QStringList { u"उकसाना{बुरे~काम~के~लिये}"_qs, u"रह[रख]~सकना"_qs }
                                            << u"उकसाना (बुरे काम के लिये); रह/रख सकना"_qs;
    QTest::newRow("words of a sense") << QStringList { u"पीछे, हतप्रभ"_qs } << u"पीछे, हतप्रभ"_qs;
    // A colon after a letter is read as the visarga ः.
    QTest::newRow("visarga typed as a colon") << QStringList { u"दु:खद"_qs } << u"दुःखद"_qs;
    // A stray Devanagari digit or Latin letter stuck to a word is dropped, as it is in the Roman
    // meaning.
    QTest::newRow("slips dropped") << QStringList { u"मिटाना९"_qs, u"स्याहीr"_qs } << u"मिटाना; स्याही"_qs;
}

void tst_DevanagariBuild::keepsTheSensesTheRomanKeeps()
{
    QFETCH(QStringList, senses);
    QFETCH(QString, devanagari);
    std::vector<std::string> raw;
    for (const QString &s : senses)
        raw.push_back(s.toStdString());
    std::string hindi;
    // formatMeaning returns the Roman text and fills hindi through the last pointer; the middle
    // argument is left null here.
    const std::string roman = formatMeaning(raw, nullptr, &hindi);
    QCOMPARE(q(hindi), devanagari);
    // The Roman text is the failure message, to show which meaning failed to line up.
    QVERIFY2(devanagariLinesUp(roman, hindi), roman.c_str());
}

void tst_DevanagariBuild::followsMergesFoldsAndLoans()
{
    std::string index;
    std::string dict;
    // The two book entries merge, and the two boil entries of different parts of speech fold into
    // one line. बस comes out as the English word bus.
    toolstest::makeDictd({ "book <N>\n1. पुस्तक, किताब\n", "book <N>\n1. खाता\n2. किताब\n", "bus <N>\n1. बस\n",
                             "boil <VI>\n1. उबलना\n", "boil <VT>\n1. उबलना\n2. खौलाना\n" },
        index, dict);
    // Only the index and dict texts are given; the other sources are left empty or null.
    const std::vector<DicEntry> entries
        = collectEntries(SourceTexts { index, dict, {}, {}, nullptr, nullptr, {} });
    QStringList lines;
    for (const DicEntry &e : entries) {
        lines << q(e.headword + " " + e.meaning + " | " + e.devanagari);
        // Every entry must end with Devanagari words for each of its Roman words.
        QVERIFY(devanagariComplete(e));
    }
    // book keeps kitab twice, once in each sense; boil ends as one line holding both senses of the
    // VT entry.
    QCOMPARE(lines,
        QStringList({ u"book pustak, kitab; khata; kitab | पुस्तक, किताब; खाता; किताब"_qs, u"bus bus | बस"_qs,
            u"boil ubalna; khaulana | उबलना; खौलाना"_qs }));
}

void tst_DevanagariBuild::writesEmptyRatherThanWrongSenses()
{
    // A sense whose Devanagari lacks its words is written empty; the others
    // keep theirs in their places.
    DicEntry e;
    e.headword = "water";
    e.meaning = "pani, jal; seenchna";
    e.devanagari = ", ; सींचना";
    // The first sense's Devanagari, a lone comma, holds no words, so that sense is written empty.
    // Only the semicolon and सींचना remain after the tab.
    QCOMPARE(q(formatDevanagariLine(e)), u"water\t; सींचना\n"_qs);
    QVERIFY(!devanagariComplete(e));
    e.devanagari = "पानी, जल; सींचना";
    // formatDevanagariFile writes one line per entry in order, keeping duplicates.
    QCOMPARE(q(formatDevanagariFile({ e, e })), u"water\tपानी, जल; सींचना\nwater\tपानी, जल; सींचना\n"_qs);
    e.devanagari = "पानी, जल; सीं\tचना";
    // A tab inside the Devanagari field would split the headword-tab-text line, so it is refused.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, formatDevanagariLine(e));
}

QTEST_GUILESS_MAIN(tst_DevanagariBuild)
#include "tst_devanagaribuild.moc"
