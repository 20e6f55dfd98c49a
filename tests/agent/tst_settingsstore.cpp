/*
 * Tests SettingsStore, an INI-style store addressed by application, section and key, by writing
 * real files in a fresh temporary folder that init creates before every test function. The helpers
 * read files back as raw bytes (contents), as entry and header lines (itemLines) or as a whole
 * folder tree (snapshot), so a test can show that a failed or repeated write left every byte and
 * every entry alone. Failures are injected through setSaveFileFactory, which hands the store a
 * FailingSaveFile in place of a QSaveFile. The concurrency test starts this same binary twice with
 * --write-keys, and main then runs writeKeys in each child instead of the tests.
 */
#include "agent/SettingsStore.h"
#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "doubles/FailingSaveFile.h"
#include "doubles/FailureOf.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using velmora::Error;
using velmora::agent::SettingsStore;

namespace {

// Sentinel default for read: getting it back means no entry matched, which a test can tell apart
// from an empty stored value.
const QString Default = QStringLiteral("<default>");

// Returns an empty array when the file cannot be opened, so here a missing file and an empty file
// give the same result.
QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Creates or truncates the file; a failed open or a short write is recorded as a test failure.
void setContents(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every entry below `dir`, hidden ones included, with each file's bytes.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> entries;
    // Recurses into subfolders and includes hidden and system entries, so temporary save files,
    // lock files and FIFOs left beside the settings file all show up.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Keys are relative to dir, so results do not depend on where the temporary folder lives;
        // QMap keeps them sorted, which gives keys() a fixed order such as config, config/velmora,
        // config/velmora/settings.ini.
        entries.insert(QDir(dir).relativeFilePath(it.filePath()),
            it.fileInfo().isDir()         ? QByteArray("<folder>")
                : !it.fileInfo().isFile() ? QByteArray("<special>") // reading a FIFO would wait
                                          : contents(it.filePath()));
    }
    return entries;
}

// The lines of the file that hold an entry or a section, in order.
QList<QByteArray> itemLines(const QString &path)
{
    QList<QByteArray> items;
    // Skips blank lines and lines starting with ';'; lines starting with '#' and lines of only
    // blanks are kept.
    for (const QByteArray &line : contents(path).split('\n')) {
        if (!line.isEmpty() && !line.startsWith(';'))
            items << line;
    }
    return items;
}

// Child-process side of the concurrency test: one Velmora window saving.
int writeKeys(const QString &path, const QString &tag, int count)
{
    // Each write call changes one key, so two children running this at once interleave many
    // separate saves of the same file.
    SettingsStore store(path);
    // Stops at the first Error and returns 2, which the parent sees as a nonzero exit code; the
    // warning goes to stderr, which the parent forwards.
    try {
        for (int i = 0; i < count; ++i)
            store.write("Dic", "Stress", tag + '-' + QString::number(i), "value " + QString::number(i));
    } catch (const Error &e) {
        qWarning("%s", e.what());
        return 2;
    }
    return 0;
}

} // namespace

// Every slot with a _data companion runs once per data row, and init runs before each of those
// runs, so each row gets its own empty folder.
class tst_SettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void defaultFilePathFollowsXdg_data();
    void defaultFilePathFollowsXdg();
    void readsFile_data();
    void readsFile();
    void namesIgnoreLetterCase_data();
    void namesIgnoreLetterCase();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void writeChangesOnlyItsLine_data();
    void writeChangesOnlyItsLine();
    void everyReadSeesTheLatestWrite();
    void writeCreatesMissingFolders();
    void writeThroughALinkKeepsTheLink();
    void failedWriteThrowsAndChangesNothing_data();
    void failedWriteThrowsAndChangesNothing();
    void failingDiskOrFolderKeepsTheFileAndSaysWhy_data();
    void failingDiskOrFolderKeepsTheFileAndSaysWhy();
    void readOnlyFolderRefusesTheWrite();
    void severalValuesGoInOneReplacement();
    void duplicateKeysAreAllDropped();
    void garbledFileReadsAsDefaults_data();
    void garbledFileReadsAsDefaults();
    void twoProcessesWritingAtOnceLoseNothing();

private:
    // Held by pointer so init can replace it; assigning a new folder destroys the previous
    // QTemporaryDir, which by default removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_SettingsStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Only the path is set: the file does not exist until a test writes it.
    m_path = m_dir->filePath("settings.ini");
}

void tst_SettingsStore::defaultFilePathFollowsXdg_data()
{
    QTest::addColumn<QString>("xdgConfigHome"); // below the temporary folder; null: unset
    QTest::addColumn<QString>("expectedBelowTemp");

    // The test prefixes an absolute value with the temporary folder, so '/config' becomes
    // <temp>/config and the expected file is <temp>/config/velmora/settings.ini.
    QTest::newRow("XDG_CONFIG_HOME set") << "/config"
                                         << "/config/velmora/settings.ini";
    QTest::newRow("XDG_CONFIG_HOME unset") << QString() << "/home/.config/velmora/settings.ini";
    // The XDG base directory rules treat a relative XDG_CONFIG_HOME as invalid, so the store falls
    // back to HOME/.config exactly as when the variable is unset.
    QTest::newRow("relative XDG_CONFIG_HOME ignored") << "relative"
                                                      << "/home/.config/velmora/settings.ini";
}

void tst_SettingsStore::defaultFilePathFollowsXdg()
{
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, expectedBelowTemp);

    // qgetenv cannot tell an unset variable from an empty one, hence the separate hadXdg flag, so
    // the guard can restore the exact prior state even when a QCOMPARE returns early.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (hadXdg)
            qputenv("XDG_CONFIG_HOME", oldXdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    QVERIFY(QDir(m_dir->path()).mkpath("home"));
    // HOME points into the temporary folder, so the fallback path is predictable:
    // <temp>/home/.config/velmora/settings.ini.
    qputenv("HOME", QFile::encodeName(m_dir->filePath("home")));
    if (xdgConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else if (xdgConfigHome.startsWith('/'))
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path() + xdgConfigHome));
    else
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdgConfigHome));

    QCOMPARE(SettingsStore::defaultFilePath(), m_dir->path() + expectedBelowTemp);
    // A default-constructed store must pick the same path as defaultFilePath.
    QCOMPARE(SettingsStore().filePath(), m_dir->path() + expectedBelowTemp);
}

void tst_SettingsStore::readsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");

    // A null array means no file is written at all; the empty array in the next row creates a
    // zero-byte file.
    QTest::newRow("no file") << QByteArray() << Default;
    QTest::newRow("empty file") << QByteArray("") << Default;
    QTest::newRow("plain entry") << QByteArray("[Dic/ChID]\nName=Robin\n") << "Robin";
    // Application names match as a whole: 'Dictionary' is not 'Dic'.
    QTest::newRow("other application") << QByteArray("[Dictionary/ChID]\nName=Robin\n") << Default;
    QTest::newRow("other section") << QByteArray("[Dic/Other]\nName=Robin\n") << Default;
    QTest::newRow("other key only") << QByteArray("[Dic/ChID]\nLIndex=2\n") << Default;
    // An entry above the first header belongs to no section and is not found.
    QTest::newRow("key before any section") << QByteArray("Name=Robin\n[Dic/ChID]\n") << Default;
    QTest::newRow("header not closed") << QByteArray("[Dic/ChID\nName=Robin\n") << Default;
    // A lone '[' line closes the current section, so the Name line after the second one belongs to
    // no section.
    QTest::newRow("lone bracket ends the section") << QByteArray("[\n[Dic/ChID]\n[\nName=Wren\n") << Default;
    QTest::newRow("header without slash") << QByteArray("[DicChID]\nName=Robin\n") << Default;
    // Both ';' and '#' start a comment line.
    QTest::newRow("commented out") << QByteArray("[Dic/ChID]\n;Name=Robin\n#Name=Robin\n") << Default;
    QTest::newRow("line without equals") << QByteArray("[Dic/ChID]\nName\n") << Default;
    QTest::newRow("empty value is a value") << QByteArray("[Dic/ChID]\nName=\n") << "";
    QTest::newRow("blanks around names and value")
        << QByteArray("  [Dic/ChID]\t \n \tName  =  Robin Hood \t\n") << "Robin Hood";
    // Backslash escapes keep the edge blanks that trimming would otherwise remove.
    QTest::newRow("escaped blanks kept") << QByteArray("[Dic/ChID]\nName=\\ Robin\\ \n") << " Robin ";
    QTest::newRow("equals inside the value") << QByteArray("[Dic/ChID]\nName=a=b\n") << "a=b";
    QTest::newRow("windows line ends") << QByteArray("[Dic/ChID]\r\nName=Robin\r\n") << "Robin";
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[Dic/ChID]\nName=Robin\n") << "Robin";
    QTest::newRow("no final line break") << QByteArray("[Dic/ChID]\nName=Robin") << "Robin";
    // Keys ignore letter case, and of two matching entries the first one wins.
    QTest::newRow("first of two entries counts")
        << QByteArray("[Dic/ChID]\nName=First\nNAME=Second\n") << "First";
    // A section may come in two parts; its second part, spelled in lowercase, still counts.
    QTest::newRow("section in two parts")
        << QByteArray("[Dic/ChID]\nLIndex=1\n[Other/Part]\nName=No\n[dic/chid]\nName=Robin\n") << "Robin";
    QTest::newRow("unknown escape stands for its character")
        << QByteArray("[Dic/ChID]\nName=\\q\\;\n") << "q;";
    QTest::newRow("short \\u escape is literal") << QByteArray("[Dic/ChID]\nName=\\u12G4\n") << "u12G4";
    QTest::newRow("trailing backslash is literal") << QByteArray("[Dic/ChID]\nName=abc\\\n") << "abc\\";
}

void tst_SettingsStore::readsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);

    if (!file.isNull())
        setContents(m_path, file);
    // Each row reads through a new store, so nothing read in another row can carry over.
    QCOMPARE(SettingsStore(m_path).read("Dic", "ChID", "Name", Default), expected);
}

void tst_SettingsStore::namesIgnoreLetterCase_data()
{
    QTest::addColumn<QStringList>("written"); // application, section, key of the first write
    QTest::addColumn<QStringList>("other"); // the same names spelled another way, or different names
    QTest::addColumn<bool>("same");

    // When same is true, the second write must replace the first entry, not add a line beside it.
    QTest::newRow("ascii, all three parts")
        << QStringList { "Dic", "ChID", "LIndex" } << QStringList { "dIC", "CHID", "lindex" } << true;
    QTest::newRow("ascii, application only")
        << QStringList { "Dic", "ChID", "Name" } << QStringList { "DIC", "ChID", "Name" } << true;
    QTest::newRow("ascii, section only")
        << QStringList { "Dic", "ChID", "Name" } << QStringList { "Dic", "chid", "Name" } << true;
    // Non-ASCII letters must fold too; the ß is spelled the same on both sides.
    QTest::newRow("latin-1 letters") << QStringList { "Wörter", "Größe", "Éclair" }
                                     << QStringList { "WÖRTER", "grÖße", "éCLAIR" } << true;
    // Folding has to map final sigma and sigma to one letter and accented Greek capitals to their
    // lowercase forms.
    QTest::newRow("greek final sigma")
        << QStringList { "ΟΔΟΣ", "Λέξη", "Όνομα" } << QStringList { "οδος", "ΛΈΞΗ", "όνομα" } << true;
    QTest::newRow("cyrillic") << QStringList { "Словарь", "Выбор", "Имя" }
                              << QStringList { "СЛОВАРЬ", "выбор", "иМЯ" } << true;
    QTest::newRow("different key") << QStringList { "Dic", "ChID", "Name" }
                                   << QStringList { "Dic", "ChID", "Names" } << false;
    QTest::newRow("different section")
        << QStringList { "Dic", "ChID", "Name" } << QStringList { "Dic", "Ch ID", "Name" } << false;
    QTest::newRow("different application")
        << QStringList { "Dic", "ChID", "Name" } << QStringList { "Di", "ChID", "Name" } << false;
}

void tst_SettingsStore::namesIgnoreLetterCase()
{
    QFETCH(QStringList, written);
    QFETCH(QStringList, other);
    QFETCH(bool, same);

    SettingsStore store(m_path);
    store.write(written[0], written[1], written[2], "first");
    // With matching names the other spelling finds the first write; otherwise it must see the
    // default.
    QCOMPARE(store.read(other[0], other[1], other[2], Default), same ? "first" : Default);

    store.write(other[0], other[1], other[2], "second");
    // Reading with the first spelling shows whether the second write replaced the first entry or
    // went to a separate one.
    QCOMPARE(store.read(written[0], written[1], written[2], Default), same ? "second" : "first");
    QCOMPARE(store.read(other[0], other[1], other[2], Default), "second");

    const QList<QByteArray> items = itemLines(m_path);
    if (same) {
        // One section and one entry, spelled as the first write spelled them.
        const QByteArray header = ('[' + written[0] + '/' + written[1] + ']').toUtf8();
        const QList<QByteArray> expected { header, (written[2] + "=second").toUtf8() };
        QCOMPARE(items, expected);
    } else {
        // Different names keep both entries: a different key gives one header and two entries, a
        // different section or application two headers and two entries, so never fewer than three
        // item lines.
        QVERIFY2(items.size() >= 3, contents(m_path).constData());
    }
}

void tst_SettingsStore::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("empty") << "";
    QTest::newRow("plain file name") << "Robin.chr";
    QTest::newRow("spaces inside") << "Robin Hood of Sherwood";
    QTest::newRow("spaces at both ends") << "  Robin  ";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("tabs") << "\tRobin\t";
    QTest::newRow("equals signs") << "=a==b=";
    QTest::newRow("comment markers first") << "; not a comment # nor this";
    QTest::newRow("section header") << "[Dic/ChID]";
    // A value with line feeds and a header-like line inside must read back whole and must not
    // create a section or an entry of its own.
    QTest::newRow("line feeds") << "one\ntwo\n\n[Dic/ChID]\nName=evil\n";
    QTest::newRow("carriage returns") << "one\r\ntwo\r";
    QTest::newRow("backslashes") << "C:\\Chars\\robin.chr\\";
    QTest::newRow("escape lookalikes") << "\\n \\t \\u0041 \\\\ \\";
    QTest::newRow("nul and controls") << QString::fromUtf16(u"a\u0000b\u0001c\u001fd\u007f");
    QTest::newRow("devanagari") << "नमस्ते शब्दकोश";
    QTest::newRow("emoji (surrogate pair)") << "😀 🦉";
    // Lone surrogates are not valid UTF-16, so they cannot go through a plain UTF-8 round trip;
    // these rows pass only if the store's escaping carries them.
    QTest::newRow("lone high surrogate") << QString(QChar(0xd83d)) + "x";
    QTest::newRow("lone low surrogate at end") << "x" + QString(QChar(0xdc00));
    QTest::newRow("byte order mark and noncharacters") << QString::fromUtf16(u"\uFEFFa\uFFFE\uFFFF");
    QTest::newRow("no-break spaces at ends") << QString::fromUtf16(u"\u00A0Robin\u00A0");
    // 20000 copies of one Devanagari letter, a value far longer than an ordinary line.
    QTest::newRow("long") << QString(20000, QChar(u'ह'));
}

void tst_SettingsStore::valuesRoundTrip()
{
    QFETCH(QString, value);

    // Neighbouring entries, written before and after by separate stores, show that the value does
    // not spill into them.
    SettingsStore(m_path).write("Dic", "ChID", "LIndex", "3");
    SettingsStore(m_path).write("Dic", "ChID", "Name", value);
    SettingsStore(m_path).write("Other", "Part", "After", "4");

    const SettingsStore store(m_path);
    QCOMPARE(store.read("Dic", "ChID", "Name", Default), value);
    QCOMPARE(store.read("Dic", "ChID", "LIndex", Default), "3");
    QCOMPARE(store.read("Other", "Part", "After", Default), "4");

    // Still one line per entry, so the file stays readable and editable.
    QCOMPARE(itemLines(m_path).size(), 5);
    // Writing the same value again changes nothing.
    const QByteArray before = contents(m_path);
    // Names given in lowercase must still reach the same entry, so an unchanged value leaves the
    // file byte for byte as it was.
    SettingsStore(m_path).write("dic", "chid", "name", value);
    QCOMPARE(contents(m_path), before);
}

void tst_SettingsStore::writeChangesOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QStringList name { "Dic", "ChID", "Name" };
    // Each row gives the file before a single write and the exact bytes expected after it.
    QTest::newRow("empty file") << QByteArray() << name << "Robin" << QByteArray("[Dic/ChID]\nName=Robin\n");
    // A new key goes right after the last entry of its section, ahead of the blank line and the
    // next header.
    QTest::newRow("new key joins its section")
        << QByteArray("; Velmora\n[Dic/ChID]\nName=Robin\n\n[Other/Part]\nX=1\n")
        << QStringList { "Dic", "ChID", "LIndex" } << "3"
        << QByteArray("; Velmora\n[Dic/ChID]\nName=Robin\nLIndex=3\n\n[Other/Part]\nX=1\n");
    // In a section with no entries the key goes directly under the header, above the comment.
    QTest::newRow("new key in an empty section")
        << QByteArray("[Dic/ChID]\n; nothing yet\n[Other/Part]\n") << name << "Robin"
        << QByteArray("[Dic/ChID]\nName=Robin\n; nothing yet\n[Other/Part]\n");
    // The replaced entry keeps its place and its spelling 'name', whatever spelling the write
    // used; the old line's blanks around '=' are dropped.
    QTest::newRow("replacement keeps spelling and place")
        << QByteArray("[Dic/ChID]\n  name = Old \nLIndex=0\n") << QStringList { "DIC", "chid", "NAME" }
        << "New" << QByteArray("[Dic/ChID]\nname=New\nLIndex=0\n");
    // The first match takes the value and the matching entry in the section's second part is
    // removed, while LIndex stays.
    QTest::newRow("later duplicates dropped")
        << QByteArray("[Dic/ChID]\nName=A\n[dic/chid]\nNAME=B\nLIndex=1\n") << name << "C"
        << QByteArray("[Dic/ChID]\nName=C\n[dic/chid]\nLIndex=1\n");
    QTest::newRow("new section after a blank line")
        << QByteArray("[Other/Part]\nX=1\n") << name << "Robin"
        << QByteArray("[Other/Part]\nX=1\n\n[Dic/ChID]\nName=Robin\n");
    // A missing final line break is added before the blank line that starts the appended section.
    QTest::newRow("no final line break") << QByteArray("[Other/Part]\nX=1") << name << "Robin"
                                         << QByteArray("[Other/Part]\nX=1\n\n[Dic/ChID]\nName=Robin\n");
    QTest::newRow("comments and unknown lines kept")
        << QByteArray("# hand notes\n[Dic/ChID]\n; old choice\ngarbage without equals\nName=Old\n") << name
        << "New" << QByteArray("# hand notes\n[Dic/ChID]\n; old choice\ngarbage without equals\nName=New\n");
    // The unclosed header opens no section, so its Name line stays untouched and a proper section
    // is appended.
    QTest::newRow("entries under a broken header left alone")
        << QByteArray("[Dic/ChID\nName=Old\n") << name << "New"
        << QByteArray("[Dic/ChID\nName=Old\n\n[Dic/ChID]\nName=New\n");
    QTest::newRow("names escaped, value readable")
        << QByteArray() << QStringList { "a/b", "[s]", " k=v;" } << " x = [y]; \\ "
        << QByteArray("[a\\/b/\\[s\\]]\n\\ k\\=v\\;=\\ x = [y]; \\\\\\ \n");
    // Empty names still give a header '[/]' and an entry '=x'.
    QTest::newRow("empty names") << QByteArray() << QStringList { "", "", "" } << "x"
                                 << QByteArray("[/]\n=x\n");
    QTest::newRow("non-ascii stays readable")
        << QByteArray() << name << "शब्द ü" << QByteArray("[Dic/ChID]\nName=शब्द ü\n");
}

void tst_SettingsStore::writeChangesOnlyItsLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, names);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    if (!before.isNull())
        setContents(m_path, before);
    SettingsStore(m_path).write(names[0], names[1], names[2], value);
    QCOMPARE(contents(m_path), after);
    // Reading back through a new store proves the written text parses to the same value.
    QCOMPARE(SettingsStore(m_path).read(names[0], names[1], names[2], Default), value);
}

void tst_SettingsStore::everyReadSeesTheLatestWrite()
{
    // The reader is a separate store made before any write; each of its reads must see the file as
    // it is at that moment.
    const SettingsStore reader(m_path);
    SettingsStore writer(m_path);
    QCOMPARE(reader.read("Dic", "ChID", "Name", Default), Default);
    writer.write("Dic", "ChID", "Name", "Robin");
    QCOMPARE(reader.read("Dic", "ChID", "Name", Default), "Robin");
    writer.write("Dic", "ChID", "Name", "Wren");
    QCOMPARE(reader.read("Dic", "ChID", "Name", Default), "Wren");
    // Deleting the file behind both stores makes reads fall back to the default.
    QVERIFY(QFile::remove(m_path));
    QCOMPARE(reader.read("Dic", "ChID", "Name", Default), Default);

    // Nothing but the file itself is left beside it: no temporary or lock file.
    QCOMPARE(snapshot(m_dir->path()).keys(), QStringList());
    writer.write("Dic", "ChID", "Name", "Wren");
    QCOMPARE(snapshot(m_dir->path()).keys(), QStringList { "settings.ini" });
}

void tst_SettingsStore::writeCreatesMissingFolders()
{
    // Two folder levels that do not exist yet.
    const QString path = m_dir->filePath("config/velmora/settings.ini");
    SettingsStore store(path);
    // A read from a path whose folders are missing gives the default.
    QCOMPARE(store.read("Dic", "ChID", "Name", Default), Default);
    store.write("Dic", "ChID", "Name", "Robin");
    QCOMPARE(SettingsStore(path).read("Dic", "ChID", "Name", Default), "Robin");
    // The snapshot lists the two new folders and the file, and nothing else.
    QCOMPARE(snapshot(m_dir->path()).keys(),
        QStringList({ "config", "config/velmora", "config/velmora/settings.ini" }));
}

void tst_SettingsStore::writeThroughALinkKeepsTheLink()
{
    // Configuration folders kept under version control link their files in.
    QVERIFY(QDir(m_dir->path()).mkpath("dotfiles"));
    const QString target = m_dir->filePath("dotfiles/velmora.ini");
    setContents(target, "[Other/Part]\nX=1\n");
    // m_path becomes a symbolic link to the file in dotfiles, which already holds another section.
    QVERIFY(QFile::link(target, m_path));

    SettingsStore(m_path).write("Dic", "ChID", "Name", "Robin");
    // The link must still point at the same target, and the target gets the new section appended
    // after its own.
    QCOMPARE(QFileInfo(m_path).symLinkTarget(), target);
    QCOMPARE(contents(target), "[Other/Part]\nX=1\n\n[Dic/ChID]\nName=Robin\n");
}

void tst_SettingsStore::failedWriteThrowsAndChangesNothing_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("obstacle");

    // Each obstacle is '<kind> <name>', split on the space below; the kind is file, folder, large
    // or fifo.
    QTest::newRow("folder path runs through a file") << "blocker/velmora/settings.ini"
                                                     << "file blocker";
    QTest::newRow("settings path is a folder") << "settings.ini"
                                               << "folder settings.ini";
    // A file just over 1 MiB, built below, must make the write refuse instead of rewriting the
    // file.
    QTest::newRow("file too large to be ours") << "settings.ini"
                                               << "large settings.ini";
    QTest::newRow("fifo in place of the file") << "settings.ini"
                                               << "fifo settings.ini";
}

void tst_SettingsStore::failedWriteThrowsAndChangesNothing()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, obstacle);

    const QStringList what = obstacle.split(' ');
    const QString obstaclePath = m_dir->filePath(what[1]);
    if (what[0] == "file") {
        setContents(obstaclePath, "not a folder\n");
    } else if (what[0] == "folder") {
        QVERIFY(QDir().mkpath(obstaclePath + "/inside"));
    } else if (what[0] == "fifo") {
        // A pipe nobody writes to: a read that waited for it would never end.
        QCOMPARE(::mkfifo(QFile::encodeName(obstaclePath).constData(), 0600), 0);
    } else {
        // A readable entry first: refusing must not depend on a parse failure.
        QByteArray large("[Dic/ChID]\nName=Robin\n");
        // Pads until the size passes 1 << 20, that is 1048576 bytes.
        while (large.size() <= (1 << 20))
            large += "; padding padding padding padding padding padding padding\n";
        setContents(obstaclePath, large);
    }
    // Taken once the obstacle exists, so the comparison after the failed write catches any entry
    // that appeared, vanished or changed.
    const QMap<QString, QByteArray> before = snapshot(m_dir->path());

    SettingsStore store(m_dir->filePath(relativePath));
    try {
        store.write("Dic", "ChID", "Name", "Wren");
        QFAIL("the write reported success");
    } catch (const Error &e) {
        // The description names the path and then, after ': ', a reason; only that prefix is the
        // same for all four obstacles.
        QCOMPARE(e.number(), velmora::ErrorNumber::PathFileAccess);
        QVERIFY2(
            e.description().startsWith("Path/File access error: cannot save \"" + store.filePath() + "\": "),
            qPrintable(e.description()));
    }
    QCOMPARE(snapshot(m_dir->path()), before);
    // Even after the failure, the store reads the default rather than the value it failed to save.
    QCOMPARE(store.read("Dic", "ChID", "Name", Default), Default);
}

void tst_SettingsStore::failingDiskOrFolderKeepsTheFileAndSaysWhy_data()
{
    QTest::addColumn<FailingSaveFile::Failure>("failure");
    QTest::addColumn<qint64>("room"); // bytes a full disk still takes
    QTest::addColumn<QString>("reason");

    QTest::newRow("disk full at once")
        << FailingSaveFile::Failure::FullDisk << qint64(0) << QString::fromLocal8Bit(strerror(ENOSPC));
    QTest::newRow("disk full mid-file")
        << FailingSaveFile::Failure::FullDisk << qint64(20) << QString::fromLocal8Bit(strerror(ENOSPC));
    QTest::newRow("read-only folder")
        << FailingSaveFile::Failure::ReadOnlyFolder << qint64(0) << QString::fromLocal8Bit(strerror(EACCES));
}

void tst_SettingsStore::failingDiskOrFolderKeepsTheFileAndSaysWhy()
{
    QFETCH(FailingSaveFile::Failure, failure);
    QFETCH(qint64, room);
    QFETCH(QString, reason);

    SettingsStore store(m_path);
    // Saved through the default save file, so the old file exists before failures are injected.
    store.write("Dic", "ChID", { { "Name", "oolo.vchar" }, { "LIndex", "1" } });
    const QMap<QString, QByteArray> before = snapshot(m_dir->path());

    // Every later save gets the double; the lambda captures failure and room by reference, which
    // stay alive for the rest of this test.
    store.setSaveFileFactory(
        [&](const QString &path) { return std::make_unique<FailingSaveFile>(path, failure, room); });
    try {
        store.write("Dic", "ChID", { { "Name", "gulmo.vchar" }, { "LIndex", "0" } });
        QFAIL("the write reported success");
    } catch (const Error &e) {
        QCOMPARE(e.number(), velmora::ErrorNumber::PathFileAccess);
        // Here the whole description is fixed: the prefix, the path and the errno text.
        QCOMPARE(e.description(), "Path/File access error: cannot save \"" + m_path + "\": " + reason);
    }
    // The old file, and nothing else: no temporary file, no lock.
    QCOMPARE(snapshot(m_dir->path()), before);
    QCOMPARE(store.read("Dic", "ChID", "Name", Default), "oolo.vchar");
    QCOMPARE(store.read("Dic", "ChID", "LIndex", Default), "1");
}

void tst_SettingsStore::readOnlyFolderRefusesTheWrite()
{
    // The superuser is not stopped by folder permission bits, so the write would not fail.
    if (::geteuid() == 0)
        QSKIP("the superuser writes into read-only folders; the failing save file covers it");
    SettingsStore store(m_path);
    store.write("Dic", "ChID", "Name", "oolo.vchar");
    const QMap<QString, QByteArray> before = snapshot(m_dir->path());
    // The owner keeps read and search rights but loses write, so nothing can be created, renamed
    // or removed in the folder.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    // Gives write rights back even after an early return, so the temporary folder can still be
    // deleted.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    QCOMPARE(failureOf([&] { store.write("Dic", "ChID", "Name", "gulmo.vchar"); }),
        velmora::ErrorNumber::PathFileAccess);
    QCOMPARE(snapshot(m_dir->path()), before);
}

void tst_SettingsStore::severalValuesGoInOneReplacement()
{
    SettingsStore store(m_path);
    // Counts the save files the store asks for; two values in one write must need exactly one.
    int replacements = 0;
    store.setSaveFileFactory([&](const QString &path) {
        ++replacements;
        return std::make_unique<QSaveFile>(path);
    });
    store.write("Dic", "ChID", { { "Name", "oolo.vchar" }, { "LIndex", "1" } });
    QCOMPARE(replacements, 1);
    // The entries appear in the order the call listed them.
    QCOMPARE(contents(m_path), "[Dic/ChID]\nName=oolo.vchar\nLIndex=1\n");

    // A disk that fills up halfway through the new file stores neither value.
    store.setSaveFileFactory([&](const QString &path) {
        // The new text '[Dic/ChID]\nName=gulmo.vchar\nLIndex=0\n' is 37 bytes; 25 of them fit, so
        // the disk fills partway through the Name line.
        return std::make_unique<FailingSaveFile>(path, FailingSaveFile::Failure::FullDisk, 25);
    });
    QCOMPARE(failureOf([&] {
        store.write("Dic", "ChID", { { "Name", "gulmo.vchar" }, { "LIndex", "0" } });
    }),
        velmora::ErrorNumber::PathFileAccess);
    // Neither the new Name nor the new LIndex reaches the file.
    QCOMPARE(contents(m_path), "[Dic/ChID]\nName=oolo.vchar\nLIndex=1\n");
}

void tst_SettingsStore::duplicateKeysAreAllDropped()
{
    // However many duplicates a damaged file holds, one save leaves the first
    // entry alone. How the time grows with them is bench_settingsstore's.
    QByteArray file("[Dic/ChID]\n");
    // 100000 lines of 7 bytes, alternating and starting with NAME=y since 0 is even: 700011 bytes
    // with the header, below the 1048576 bytes of the large-file test.
    for (int i = 0; i < 100000; ++i)
        file += i % 2 ? "name=x\n" : "NAME=y\n"; // 100k of them stay below the size cap
    setContents(m_path, file);
    SettingsStore(m_path).write("Dic", "ChID", "Name", "new");
    // The first duplicate keeps its spelling NAME and takes the new value; the other 99999 are
    // removed.
    QCOMPARE(contents(m_path), "[Dic/ChID]\nNAME=new\n");
}

void tst_SettingsStore::garbledFileReadsAsDefaults_data()
{
    QTest::addColumn<QByteArray>("garble");

    QByteArray random(8192, '\0');
    // A fixed seed makes the random bytes the same in every run.
    QRandomGenerator generator(20240611);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    QTest::newRow("random bytes") << random;
    QTest::newRow("nul bytes") << QByteArray(512, '\0');
    QTest::newRow("invalid utf-8") << QByteArray("\xff\xfe\xc0\x80[\xed\xa0\x80/\xf8]\nName=\xc3\n");
    QTest::newRow("one long line") << QByteArray(300000, 'x');
    QTest::newRow("brackets, equals and backslashes") << QByteArray("[[[]]]\n===\n\\\\\\\n[\\]\n]\n[/\n");
    // A header cut short with no closing bracket and no line break.
    QTest::newRow("truncated mid-entry") << QByteArray("[Dic/Ch");
}

void tst_SettingsStore::garbledFileReadsAsDefaults()
{
    QFETCH(QByteArray, garble);

    setContents(m_path, garble);
    SettingsStore store(m_path);
    QCOMPARE(store.read("Dic", "ChID", "Name", Default), Default);
    QCOMPARE(store.read("Dic", "ChID", "LIndex", "0"), "0");

    // A write still works, and leaves the lines it cannot read as they were.
    store.write("Dic", "ChID", "Name", "Robin");
    QCOMPARE(store.read("Dic", "ChID", "Name", Default), "Robin");
    // The garbled bytes remain as the file's prefix, with the new section appended after them.
    QVERIFY(contents(m_path).startsWith(garble));
}

void tst_SettingsStore::twoProcessesWritingAtOnceLoseNothing()
{
    constexpr int Count = 100;
    // Written before the children start, this entry must survive all their saves.
    SettingsStore(m_path).write("Dic", "ChID", "Name", "Robin");

    QProcess first;
    QProcess second;
    const QString self = QCoreApplication::applicationFilePath();
    // Child stderr is passed to this process's stderr, so a child's warning stays visible in the
    // test log.
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Both children start before either is waited on, so their saves overlap; each writes keys
    // tagged first-N or second-N into Dic/Stress.
    first.start(self, { "--write-keys", m_path, "first", QString::number(Count) });
    second.start(self, { "--write-keys", m_path, "second", QString::number(Count) });
    // Up to 150 seconds for each child.
    QVERIFY(first.waitForFinished(150000));
    QVERIFY(second.waitForFinished(150000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    const SettingsStore store(m_path);
    QCOMPARE(store.read("Dic", "ChID", "Name", Default), "Robin");
    for (int i = 0; i < Count; ++i) {
        const QString value = "value " + QString::number(i);
        QCOMPARE(store.read("Dic", "Stress", "first-" + QString::number(i), Default), value);
        QCOMPARE(store.read("Dic", "Stress", "second-" + QString::number(i), Default), value);
    }
    // Two sections and every entry exactly once, nothing else.
    const QList<QByteArray> items = itemLines(m_path);
    // Two headers (Dic/ChID, Dic/Stress), the Name entry and 2 * 100 stress entries: 203 item
    // lines.
    QCOMPARE(items.size(), 2 + 1 + 2 * Count);
    QCOMPARE(items.count("[Dic/Stress]"), 1);
    // All lines are distinct, so no header or entry was written twice.
    QCOMPARE(QSet<QByteArray>(items.cbegin(), items.cend()).size(), items.size());
    // No lock or temporary file is left beside the settings file.
    QCOMPARE(snapshot(m_dir->path()).keys(), QStringList { "settings.ini" });
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The child role takes exactly program, --write-keys, path, tag and count; anything else runs
    // the tests. atoi gives 0 for a non-number, so writeKeys then writes nothing.
    if (argc == 5 && qstrcmp(argv[1], "--write-keys") == 0)
        return writeKeys(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    tst_SettingsStore test;
    // Needed here because main is written out rather than produced by QTEST_MAIN; it records the
    // source folder for the test data lookup.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsstore.moc"
