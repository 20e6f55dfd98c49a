/*
 * Tests ReverseLookup, which returns the numbers of dictionary lines whose meaning, the third "||"
 * field, holds the words of a query in order within one sense, comparing words without regard to
 * letter case or spelling variant. The expected results put lines where the query is a whole sense
 * before lines where it is part of one, each group in line order, and stop at a limit.
 */
#include "dictionary/ReverseLookup.h"

#include <QTest>

using namespace velmora;
using velmora::dictionary::DictionaryLines;
using velmora::dictionary::ReverseLookup;

namespace {
// A small dictionary in the file's own format.
const QByteArray SampleLines = "bank||n||kinara; jal ka kinara||The river bank.\r\n"
                               "flower||n||phool||A red flower.\r\n"
                               "juice||n||ras, phal ka ras||Fresh juice.\r\n"
                               "rain||n||varsha, baarish ka paani||Heavy rain.\r\n"
                               "river||n||nadi||\r\n"
                               "water||n||pani, jal||Water is life.\r\n"
                               "panic||n||ghabrahat||Do not panic.\r\n"
                               "short||a\r\n"
                               "sea||n||samudra; khaara paani||The sea.\r\n";
} // namespace

class tst_ReverseLookup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void finds_data();
    void finds();
    void stopsAtTheLimit();
};

void tst_ReverseLookup::finds_data()
{
    QTest::addColumn<QString>("hindi");
    QTest::addColumn<QList<int>>("lines");
    // Lines: 0 bank, 1 flower, 2 juice, 3 rain, 4 river, 5 water, 6 panic, 7 short, 8 sea.
    QTest::newRow("whole sense first, then within a sense") << "pani" << QList<int> { 5, 3, 8 };
    QTest::newRow("spelling variant gives the same answer") << "paani" << QList<int> { 5, 3, 8 };
    QTest::newRow("letter case aside") << "PANI" << QList<int> { 5, 3, 8 };
    QTest::newRow("whole words only: pan finds nothing") << "pan" << QList<int> {};
    // phool folds to ful, as ph becomes f and oo becomes u.
    QTest::newRow("ph and oo folded") << "ful" << QList<int> { 1 };
    // Juice's sense "phal ka ras" holds the two words next to each other and in order.
    QTest::newRow("two words in a row") << "phal ka" << QList<int> { 2 };
    QTest::newRow("two words out of order") << "ka phal" << QList<int> {};
    QTest::newRow("words never match across senses") << "jal kinara" << QList<int> {};
    // Both senses of bank contain kinara, but the line is returned only once.
    QTest::newRow("a word in two senses of one entry counts once") << "kinara" << QList<int> { 0 };
    QTest::newRow("the headword is not the meaning") << "water" << QList<int> {};
    QTest::newRow("the example is not the meaning") << "fresh" << QList<int> {};
    QTest::newRow("no letters") << " ,; " << QList<int> {};
    QTest::newRow("empty") << "" << QList<int> {};
}

void tst_ReverseLookup::finds()
{
    QFETCH(QString, hindi);
    QFETCH(QList<int>, lines);
    const DictionaryLines dictionary(SampleLines);
    QCOMPARE(ReverseLookup(dictionary).find(hindi), lines);
}

void tst_ReverseLookup::stopsAtTheLimit()
{
    QByteArray many;
    for (int i = 0; i < 30; ++i)
        many += "word" + QByteArray::number(i) + "||n||" + (i % 2 ? "kuchh aur pani" : "pani") + "||\r\n";
    const DictionaryLines dictionary(many);
    const ReverseLookup reverse(dictionary);
    const QList<int> found = reverse.find(QStringLiteral("pani"));
    // Thirty lines match, but the default limit returns 20.
    QCOMPARE(found.size(), 20);
    // All 15 whole-sense entries come before any other.
    for (int i = 0; i < 15; ++i)
        QCOMPARE(found.at(i), 2 * i);
    // After the 15 even lines the first odd line, 1, begins the part-of-a-sense matches.
    QCOMPARE(found.at(15), 1);
    // A limit of 3 takes the first three whole-sense lines.
    QCOMPARE(reverse.find(QStringLiteral("pani"), 3), (QList<int> { 0, 2, 4 }));
    // A limit of zero returns an empty list.
    QCOMPARE(reverse.find(QStringLiteral("pani"), 0), QList<int> {});
}

QTEST_APPLESS_MAIN(tst_ReverseLookup)
#include "tst_reverselookup.moc"
