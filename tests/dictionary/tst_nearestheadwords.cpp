/*
 * Tests NearestHeadwords::distance, an edit distance in which a swap of neighbouring letters
 * counts as one edit and any result past the limit is given as limit plus one, and
 * NearestHeadwords::find, which returns at most count words near a query. The find rows show
 * letter case ignored, results sorted by distance with ties in list order, and a smaller allowed
 * distance for shorter queries.
 */
#include "dictionary/NearestHeadwords.h"

#include <QTest>

using namespace velmora;
namespace NearestHeadwords = velmora::dictionary::NearestHeadwords;

class tst_NearestHeadwords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void distance_data();
    void distance();
    void find_data();
    void find();
};

void tst_NearestHeadwords::distance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("expected");
    QTest::newRow("same") << "water"
                          << "water" << 3 << 0;
    QTest::newRow("one substitution") << "watar"
                                      << "water" << 3 << 1;
    QTest::newRow("one insertion") << "watter"
                                   << "water" << 3 << 1;
    QTest::newRow("one deletion") << "wter"
                                  << "water" << 3 << 1;
    // Swapping t and a turns wtaer into water; counting only insertions, deletions and
    // substitutions would need two edits.
    QTest::newRow("swap of neighbours is one edit") << "wtaer"
                                                    << "water" << 3 << 1;
    QTest::newRow("two edits") << "wotar"
                               << "water" << 3 << 2;
    QTest::newRow("empty against word") << ""
                                        << "abc" << 5 << 3;
    // zzqqxx is more than two edits from water, and the result is 3, one past the limit, rather
    // than the full distance.
    QTest::newRow("beyond the limit") << "zzqqxx"
                                      << "water" << 2 << 3;
    // a needs five insertions to become abcdef, yet the expected value is 3, limit plus one, since
    // the length gap already exceeds the limit.
    QTest::newRow("length alone beyond the limit") << "a"
                                                   << "abcdef" << 2 << 3;
}

void tst_NearestHeadwords::distance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, limit);
    QFETCH(int, expected);
    QCOMPARE(NearestHeadwords::distance(a, b, limit), expected);
    // Each row is checked in both argument orders, so the distance must not depend on which word
    // comes first.
    QCOMPARE(NearestHeadwords::distance(b, a, limit), expected);
}

void tst_NearestHeadwords::find_data()
{
    const QStringList words { "wafer", "water", "waiter", "later", "watery", "wall", "what", "wither", "bat",
        "cat" };
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("nearest");
    QTest::newRow("closest first, ties in list order")
        << words << "watre" << 5 << QStringList { "water", "wafer", "waiter", "later", "watery" };
    QTest::newRow("at most count") << words << "watre" << 2 << QStringList { "water", "wafer" };
    QTest::newRow("letter case aside")
        << words << "WATEER" << 5 << QStringList { "water", "wafer", "waiter", "later", "watery" };
    // watr is one edit from water and two from wafer; only water is returned, so a four-letter
    // query allows one edit where the five-letter watre allowed two.
    QTest::newRow("short words allow one edit only") << words << "watr" << 5 << QStringList { "water" };
    // rat is one substitution from bat and cat, two edits from what, so only the first two are
    // given.
    QTest::newRow("short words allow one edit") << words << "rat" << 5 << QStringList { "bat", "cat" };
    QTest::newRow("nothing near") << words << "zzqqxx" << 5 << QStringList {};
    QTest::newRow("no words") << QStringList {} << "water" << 5 << QStringList {};
}

void tst_NearestHeadwords::find()
{
    QFETCH(QStringList, words);
    QFETCH(QString, word);
    QFETCH(int, count);
    QFETCH(QStringList, nearest);
    QCOMPARE(NearestHeadwords::find(words, word, count), nearest);
}

QTEST_APPLESS_MAIN(tst_NearestHeadwords)
#include "tst_nearestheadwords.moc"
