/*
 * Checks that a HeadwordIndex built over DictionaryLines maps a headword, whatever its letter
 * case, to the zero-based numbers of the lines whose first field it is, and lists each headword
 * once in order of first appearance. The sample has CRLF endings, an empty line, a line with no
 * "||" fields and one word spelled in two letter cases.
 */
#include "dictionary/HeadwordIndex.h"

#include <QTest>

using namespace velmora;
using velmora::dictionary::DictionaryLines;
using velmora::dictionary::HeadwordIndex;

class tst_HeadwordIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesOf_data();
    void linesOf();
    void wordsOnceInFileOrder();
};

namespace {
const QByteArray SampleLines = "a||det||ek||\r\n"
                               "a few||det||kuchh||\r\n"
                               "Water||n||pani||\r\n"
                               "\r\n"
                               "water||vti||seenchna||\r\n"
                               "watery\r\n";
}

void tst_HeadwordIndex::linesOf_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("every line of a headword, letter case aside") << "WATER" << QList<int> { 2, 4 };
    QTest::newRow("a phrase") << "a few" << QList<int> { 1 };
    QTest::newRow("a line without fields") << "watery" << QList<int> { 5 };
    // wat is only the start of water and watery, so a lookup must match the whole first field.
    QTest::newRow("whole headwords only") << "wat" << QList<int> {};
    QTest::newRow("an empty line is no headword") << "" << QList<int> {};
}

void tst_HeadwordIndex::linesOf()
{
    QFETCH(QString, word);
    QFETCH(QList<int>, lines);
    const DictionaryLines dictionary(SampleLines);
    const HeadwordIndex index(dictionary);
    QCOMPARE(index.linesOf(word), lines);
    // contains is checked on the same rows, so it has to agree with linesOf being non-empty.
    QCOMPARE(index.contains(word), !lines.isEmpty());
}

void tst_HeadwordIndex::wordsOnceInFileOrder()
{
    const DictionaryLines dictionary(SampleLines);
    // Water and water give one entry, in lower case, at the place of the first of them; the empty
    // line adds none.
    QCOMPARE(HeadwordIndex(dictionary).words(), (QStringList { "a", "a few", "water", "watery" }));
}

QTEST_APPLESS_MAIN(tst_HeadwordIndex)
#include "tst_headwordindex.moc"
