/*
 * Checks that CharacterFolder turns a character name into a canonical path inside one folder, and
 * that it throws Error with CharacterNotFound for any other name. init builds a fresh temporary
 * tree before every row, so files and links never carry over between rows. Each data row pairs a
 * name with the file it must resolve to, or with an empty string when a refusal is expected. Two
 * more cases cover a folder that does not exist and how under() appends the fixed MSAgent/Chars
 * suffix to a Windows directory.
 */
#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "charfile/CharacterFolder.h"
#include "support/TestCharacterFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using velmora::Error;
using velmora::charfile::CharacterFolder;
namespace ErrorNumber = velmora::ErrorNumber;

// Layout of every row: <tmp>/Chars is the character folder, holding
// good.vchar, a subfolder sub/ with inner.vchar, and links; <tmp>/secret.vchar
// lies outside it.
class tst_CharacterFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void resolvesBareNamesInsideOnly_data();
    void resolvesBareNamesInsideOnly();
    void missingFolderIsCharacterNotFound();
    void folderUnderTheWindowsDirectory_data();
    void folderUnderTheWindowsDirectory();

private:
    // Held by pointer so init can replace it before each row. The old QTemporaryDir is destroyed
    // and, by Qt's default, its tree is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_chars;
};

void tst_CharacterFolder::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_chars = m_dir->filePath("Chars");
    QVERIFY(QDir().mkpath(m_chars + "/sub"));
    QVERIFY(writeFile(m_chars + "/good.vchar", "x"));
    QVERIFY(writeFile(m_chars + "/sub/inner.vchar", "x"));
    QVERIFY(writeFile(m_dir->filePath("secret.vchar"), "x"));
    // The absolute link points at an existing file outside Chars. It must still be refused, so
    // existence of the target alone is not enough.
    QVERIFY(QFile::link(m_dir->filePath("secret.vchar"), m_chars + "/escape.vchar"));
    // A relative link target is read against the link's own folder, so this one reaches the same
    // secret file from inside Chars.
    QVERIFY(QFile::link("../secret.vchar", m_chars + "/relative-escape.vchar"));
    // A link to the temporary root, the folder that holds Chars, so following it leads above the
    // character folder.
    QVERIFY(QFile::link(m_dir->path(), m_chars + "/up"));
    QVERIFY(QFile::link(m_chars + "/good.vchar", m_chars + "/alias.vchar"));
    // gone.vchar is never created, so this link has no target.
    QVERIFY(QFile::link(m_chars + "/gone.vchar", m_chars + "/dangling.vchar"));
}

void tst_CharacterFolder::resolvesBareNamesInsideOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resolvesTo"); // empty: refused with CharacterNotFound

    QTest::newRow("bare name") << "good.vchar"
                               << "good.vchar";
    QTest::newRow("link to a file inside") << "alias.vchar"
                                           << "good.vchar";
    QTest::newRow("missing file") << "absent.vchar"
                                  << "";
    QTest::newRow("empty name") << ""
                                << "";
    QTest::newRow("subfolder path") << "sub/inner.vchar"
                                    << "";
    QTest::newRow("backslash path") << "sub\\inner.vchar"
                                    << "";
    QTest::newRow("parent folder") << ".."
                                   << "";
    QTest::newRow("dot dot in name") << "..secret.vchar"
                                     << "";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "";
    QTest::newRow("link escaping by absolute path") << "escape.vchar"
                                                    << "";
    QTest::newRow("link escaping by relative path") << "relative-escape.vchar"
                                                    << "";
    QTest::newRow("link to the folder above") << "up"
                                              << "";
    QTest::newRow("dangling link") << "dangling.vchar"
                                   << "";
    QTest::newRow("the folder itself") << "."
                                       << "";
}

void tst_CharacterFolder::resolvesBareNamesInsideOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, resolvesTo);
    const CharacterFolder folder(m_chars);
    if (!resolvesTo.isEmpty()) {
        // Both sides go through canonicalFilePath, so a link such as alias.vchar must come back as
        // good.vchar's real path. This also holds when the temporary folder itself lies behind a
        // link.
        QCOMPARE(folder.resolve(name), QFileInfo(m_chars + "/" + resolvesTo).canonicalFilePath());
        return;
    }
    try {
        const QString path = folder.resolve(name);
        // Reaching this line means resolve accepted a name it should refuse; the message shows the
        // path it returned.
        QFAIL(qPrintable("resolved to " + path));
    } catch (const Error &e) {
        QCOMPARE(e.number(), ErrorNumber::CharacterNotFound);
        // A refusal must also carry text that can be shown to a person, not only the number.
        QVERIFY(!e.description().isEmpty());
    }
}

void tst_CharacterFolder::missingFolderIsCharacterNotFound()
{
    const CharacterFolder folder(m_dir->filePath("NoSuchFolder/Chars"));
    // QVERIFY_THROWS_EXCEPTION checks only the exception type, so a second call is caught by hand
    // to inspect the number and the message.
    QVERIFY_THROWS_EXCEPTION(Error, folder.resolve("good.vchar"));
    try {
        folder.resolve("good.vchar");
    } catch (const Error &e) {
        QCOMPARE(e.number(), ErrorNumber::CharacterNotFound);
        QVERIFY(e.description().contains("does not exist"));
    }
}

void tst_CharacterFolder::folderUnderTheWindowsDirectory_data()
{
    QTest::addColumn<QString>("windowsDirectory");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/home/u/velmora"
                           << "/home/u/velmora/MSAgent/Chars";
    // The expected folder equals the plain row's, so a trailing separator is not doubled.
    QTest::newRow("trailing separator") << "/home/u/velmora/"
                                        << "/home/u/velmora/MSAgent/Chars";
    // An empty answer to the Windows directory query leaves the suffix alone.
    QTest::newRow("empty") << ""
                           << "/MSAgent/Chars";
}

void tst_CharacterFolder::folderUnderTheWindowsDirectory()
{
    QFETCH(QString, windowsDirectory);
    QFETCH(QString, folder);
    QCOMPARE(CharacterFolder::under(windowsDirectory), folder);
}

QTEST_APPLESS_MAIN(tst_CharacterFolder)
#include "tst_characterfolder.moc"
