/*
 * Tests MyWordsStore, a saved word list kept as a tab-separated file inside a fresh temporary
 * folder for each test. Tests often build several stores over m_path in a row, so what one store
 * saved is what the next one reads. writeRaw plants hand-made bytes for the damaged-file rows. A
 * save-file factory swaps in FailingSaveFile for the failed-write rows. The checks cover
 * newest-first order, one entry per headword and word type, the size cap, recovery from damage,
 * and the export columns.
 */
#include "agent/MyWordsStore.h"
#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "doubles/FailingSaveFile.h"
#include "doubles/FailureOf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using velmora::agent::MyWord;
using velmora::agent::MyWordsStore;

class tst_MyWordsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void wordsSurviveANewStoreNewestFirst();
    void sameHeadwordAndTypeIsKeptOnceAtTheTop();
    void keepsAtMostTheCapDroppingTheOldest();
    void damagedFileKeepsWhatCanBeRead_data();
    void damagedFileKeepsWhatCanBeRead();
    void failingSaveKeepsTheOldListAndSaysWhy_data();
    void failingSaveKeepsTheOldListAndSaysWhy();
    void exportHasTheHeaderAndFiveColumns();

private:
    static MyWord word(const QString &english, const QString &type = QStringLiteral("Noun"));
    void writeRaw(const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// The meaning and example come from the English word and the Devanagari is left empty, so words
// are told apart only by headword and type.
MyWord tst_MyWordsStore::word(const QString &english, const QString &type)
{
    return { english, english + QStringLiteral(" ka arth"), {}, type,
        QStringLiteral("An example of ") + english };
}

void tst_MyWordsStore::writeRaw(const QByteArray &bytes)
{
    // m_path lies in a subfolder of the temporary folder, so that subfolder is made first.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void tst_MyWordsStore::init()
{
    // A new temporary folder for each test, so no file carries over between tests.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("velmora/my-words.tsv"));
}

void tst_MyWordsStore::wordsSurviveANewStoreNewestFirst()
{
    const MyWord water { "water", "paani, jal", {}, "Noun", "A glass of water.\tCold" };
    // Each store is a separate object, so a word survives only by going through the file.
    MyWordsStore(m_path).add(water);
    MyWordsStore(m_path).add(word("house"));
    const QList<MyWord> words = MyWordsStore(m_path).words();
    QCOMPARE(words.size(), 2);
    // Newest first: house was added last.
    QCOMPARE(words.at(0).english, "house");
    // A tab inside a field must not shift the columns.
    QCOMPARE(words.at(1), (MyWord { "water", "paani, jal", {}, "Noun", "A glass of water. Cold" }));
}

void tst_MyWordsStore::sameHeadwordAndTypeIsKeptOnceAtTheTop()
{
    MyWordsStore store(m_path);
    store.add(word("run", "Verb"));
    // The same headword with another type is a separate entry, so both run words are kept.
    store.add(word("run", "Noun"));
    store.add(word("tree"));
    MyWord again = word("Run", "Verb");
    again.example = "Run home.";
    // Re-adding run as Verb, written "Run" with a new example, replaces the old entry and moves it
    // to the top. words.at(0) equals the new word, so its case and example are the ones kept.
    store.add(again);
    const QList<MyWord> words = store.words();
    QCOMPARE(words.size(), 3);
    QCOMPARE(words.at(0), again);
    QCOMPARE(words.at(1).english, "tree");
    // The Noun run stays at the bottom.
    QCOMPARE(words.at(2).wordType, "Noun");
    // Removing takes that headword and type only; an absent word is no error.
    store.remove(word("RUN", "verb"));
    store.remove(word("absent"));
    // Removing matches headword and type case-insensitively, so "RUN"/"verb" removes "Run"/"Verb".
    QCOMPARE(store.words().size(), 2);
    QCOMPARE(store.words().at(1).wordType, "Noun");
}

void tst_MyWordsStore::keepsAtMostTheCapDroppingTheOldest()
{
    QList<MyWord> full;
    // Built newest first from word{MaxWords} down to word1, so word1 is the oldest.
    for (qsizetype i = MyWordsStore::MaxWords; i > 0; --i)
        full.append(word(QStringLiteral("word%1").arg(i)));
    // toTsv writes the full list straight to disk without add, so the file starts at the cap.
    writeRaw(MyWordsStore::toTsv(full));
    MyWordsStore store(m_path);
    store.add(word("newest"));
    const QList<MyWord> words = store.words();
    QCOMPARE(words.size(), MyWordsStore::MaxWords);
    QCOMPARE(words.first().english, "newest");
    // Adding one word at the cap drops exactly the oldest.
    QCOMPARE(words.last().english, "word2"); // word1 was the oldest
}

void tst_MyWordsStore::damagedFileKeepsWhatCanBeRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("kept");
    // The same five-column header that the export writes.
    const QByteArray header = "English\tRoman Hindi\tDevanagari\tWord type\tExample\n";
    QTest::newRow("cut off mid-line")
        << header + "ghar\tghar\t\tNoun\tA home.\nboo" << QStringList { "ghar" };
    // The middle line is not valid UTF-8; only that line is dropped.
    QTest::newRow("broken UTF-8 line")
        << header + "a\tb\t\tNoun\tx\n\xff\xfe\tb\t\tNoun\tx\nc\td\t\tVerb\ty\n"
        << QStringList { "a", "c" };
    // CRLF line ends and blank lines are read. The line with an empty headword is dropped.
    QTest::newRow("no header, CRLF, blank lines")
        << QByteArray("a\tb\t\tNoun\tx\r\n\r\n\tno headword\t\tNoun\tx\nc\td\t\tVerb\ty\r\n")
        << QStringList { "a", "c" };
    // The second line repeats the first's headword and type in another case, so only the first is
    // kept.
    QTest::newRow("duplicates kept once") << header + "a\tb\t\tNoun\tx\nA\tz\t\tnoun\tz\n"
                                          << QStringList { "a" };
    // The explicit length keeps the leading NUL byte in the array. Nothing in it reads as a word.
    QTest::newRow("not a word list") << QByteArray("\x00\x01\x02garbage", 10) << QStringList {};
}

void tst_MyWordsStore::damagedFileKeepsWhatCanBeRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, kept);
    writeRaw(bytes);
    MyWordsStore store(m_path);
    QStringList read;
    for (const MyWord &w : store.words())
        read << w.english;
    QCOMPARE(read, kept);
    // Adding keeps them too.
    store.add(word("new"));
    QCOMPARE(store.words().size(), kept.size() + 1);
}

void tst_MyWordsStore::failingSaveKeepsTheOldListAndSaysWhy_data()
{
    QTest::addColumn<FailingSaveFile::Failure>("failure");
    QTest::addColumn<qint64>("room");
    QTest::newRow("disk full at once") << FailingSaveFile::Failure::FullDisk << qint64(0);
    // The room column is the byte count handed to FailingSaveFile, zero or sixty here.
    QTest::newRow("disk full mid-file") << FailingSaveFile::Failure::FullDisk << qint64(60);
    QTest::newRow("read-only folder") << FailingSaveFile::Failure::ReadOnlyFolder << qint64(0);
}

void tst_MyWordsStore::failingSaveKeepsTheOldListAndSaysWhy()
{
    QFETCH(FailingSaveFile::Failure, failure);
    QFETCH(qint64, room);
    MyWordsStore store(m_path);
    store.add(word("one"));
    store.add(word("two"));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file as saved with two words, kept to compare after the failed saves.
    const QByteArray before = file.readAll();
    file.close();

    // From here every save goes through FailingSaveFile.
    store.setSaveFileFactory(
        [&](const QString &path) { return std::make_unique<FailingSaveFile>(path, failure, room); });
    // Both add and remove report PathFileAccess when their save fails.
    QCOMPARE(failureOf([&] { store.add(word("three")); }), velmora::ErrorNumber::PathFileAccess);
    QCOMPARE(failureOf([&] { store.remove(word("one")); }), velmora::ErrorNumber::PathFileAccess);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Neither failed save changed the file on disk.
    QCOMPARE(file.readAll(), before);
    // No temporary file or lock stays beside the list.
    QCOMPARE(QDir(QFileInfo(m_path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
        QStringList { "my-words.tsv" });
}

void tst_MyWordsStore::exportHasTheHeaderAndFiveColumns()
{
    MyWordsStore store(m_path);
    store.add({ "water", "paani", {}, "Noun", "Drink water." });
    // Empty Devanagari and example fields still take their columns.
    store.add({ "naïve", "bhola", {}, "Adjective", "" });
    const QString target = m_dir->filePath("export/flashcards.tsv");
    // The export folder does not exist yet; the file is read back below, so exportTo has to make
    // it.
    store.exportTo(target);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read as UTF-8, so "naïve" comes back unchanged.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).split('\t'),
        (QStringList { "English", "Roman Hindi", "Devanagari", "Word type", "Example" }));
    // Newest first: naïve was added after water, and its empty fields stay as empty columns.
    QCOMPARE(lines.at(1).split('\t'), (QStringList { "naïve", "bhola", "", "Adjective", "" }));
    QCOMPARE(lines.at(2).split('\t'), (QStringList { "water", "paani", "", "Noun", "Drink water." }));
}

QTEST_GUILESS_MAIN(tst_MyWordsStore)
#include "tst_mywordsstore.moc"
