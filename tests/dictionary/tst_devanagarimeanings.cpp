// The Devanagari meanings beside Complete.dic are given only when the file
// was made for that dictionary, line for line; otherwise none at all.

#include "dictionary/DevanagariMeanings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using velmora::dictionary::DevanagariMeanings;
using velmora::dictionary::DictionaryLines;

class tst_DevanagariMeanings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void takesOnlyAFileMadeForTheDictionary_data();
    void takesOnlyAFileMadeForTheDictionary();
};

void tst_DevanagariMeanings::takesOnlyAFileMadeForTheDictionary_data()
{
    // An empty value means the file is not written at all.
    QTest::addColumn<QByteArray>("file"); // empty: no file at all
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("firstSense"); // of line 1, water
    // Statuses are stored as int, a column type QTest takes without further declaration.
    const auto loaded = int(DevanagariMeanings::Status::Loaded);
    const auto stale = int(DevanagariMeanings::Status::Stale);
    // firstSense is the text before the semicolon on the line's Devanagari side.
    QTest::newRow("line for line") << QByteArray("Wait\tइंतज़ार करना\nwater\tपानी, जल; सींचना\n") << loaded
                                   << u"पानी, जल"_qs;
    QTest::newRow("a sense without its Devanagari")
        << QByteArray("Wait\tइंतज़ार करना\nwater\t; सींचना\n") << loaded << QString();
    QTest::newRow("missing") << QByteArray() << int(DevanagariMeanings::Status::Missing) << QString();
    // One line against a two-line dictionary makes the file Stale.
    QTest::newRow("a line fewer") << QByteArray("water\tपानी\n") << stale << QString();
    // The second headword differs from the dictionary's, so no meaning is given for any line.
    QTest::newRow("another headword") << QByteArray("Wait\tइंतज़ार करना\nwaiter\tबैरा\n") << stale << QString();
    // Without a tab the headword cannot be split off, so the file is Stale.
    QTest::newRow("no tab") << QByteArray("Wait\tइंतज़ार करना\nwater पानी\n") << stale << QString();
    QTest::newRow("empty") << QByteArray("\n") << stale << QString();
}

void tst_DevanagariMeanings::takesOnlyAFileMadeForTheDictionary()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QString, firstSense);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Devanagari.txt"_qs);
    if (!file.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    // A two-line dictionary in which index 1 is water; index 2 lies past its end, so meaningAt(2)
    // is expected to be empty for every row.
    const DictionaryLines lines(QByteArray("Wait||v||intzaar karna||Wait here.\r\nwater||n||pani, jal; "
                                           "seenchna||Drink water.\r\n"));
    const DevanagariMeanings meanings = DevanagariMeanings::read(path, lines);
    QCOMPARE(int(meanings.status()), status);
    // The problem text is empty exactly when the status is Loaded.
    QCOMPARE(meanings.problem().isEmpty(), status == int(DevanagariMeanings::Status::Loaded));
    QCOMPARE(DevanagariMeanings::firstSense(meanings.meaningAt(1)), firstSense);
    QCOMPARE(meanings.meaningAt(2), QString());
}

QTEST_APPLESS_MAIN(tst_DevanagariMeanings)
#include "tst_devanagarimeanings.moc"
