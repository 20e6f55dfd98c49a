// Runs the built program's My words options as a user would in a terminal
// without a display: the list, the export, exit statuses and messages.
#include "agent/MyWordsStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using velmora::agent::MyWordsStore;

class tst_MyWordsCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();

private:
    // status stays -1 when run() gives up, which the test's status >= 0 check turns into a
    // crash-or-hang failure.
    struct Run {
        int status = -1;
        QString out;
        QString err;
    };
    static Run run(const QString &dataHome, const QStringList &arguments);
};

tst_MyWordsCommandLine::Run tst_MyWordsCommandLine::run(const QString &dataHome, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display: an answer that loaded the window part would fail here.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        env.remove(QString::fromLatin1(name));
    // The program's data lives in the temporary folder, where the test writes velmora/my-words.tsv
    // before the run.
    env.insert("XDG_DATA_HOME", dataHome);
    process.setProcessEnvironment(env);
    // Relative export paths such as cards.tsv are resolved from here, inside the temporary folder.
    process.setWorkingDirectory(dataHome);
    process.start(VELMORA_PROGRAM, arguments);
    // A run that lasts over 20 seconds, or that ends by a crash, returns the default Run.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

void tst_MyWordsCommandLine::answers_data()
{
    QTest::addColumn<bool>("kept"); // two words kept beforehand
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errStart");
    QTest::addColumn<QString>("exported"); // the export file's text

    // The expected export: a header line, then the words newest first, with empty fields left
    // empty between tabs.
    const QString tsv = "English\tRoman Hindi\tDevanagari\tWord type\tExample\n"
                        "house\tghar, makaan\t\tNoun\tA big house.\n"
                        "water\tpaani\t\tNoun\t\n";
    // house was added after water, so it is listed first.
    QTest::newRow("list, newest first")
        << true << QStringList { "--my-words" } << 0 << "house (Noun): ghar, makaan\nwater (Noun): paani\n"
        << ""
        << "";
    QTest::newRow("list of nothing yet") << false << QStringList { "--my-words" } << 0 << ""
                                         << ""
                                         << "";
    QTest::newRow("export") << true << QStringList { "--export-my-words", "cards.tsv" } << 0 << ""
                            << "" << tsv;
    // velmora/my-words.tsv is a file, so no path below it can be made. The run ends with status 4
    // and leaves no cards.tsv.
    QTest::newRow("export where no file can be")
        << true << QStringList { "--export-my-words", "velmora/my-words.tsv/x" } << 4 << ""
        << "velmora: Path/File access error: cannot save"
        << "";
    // Usage mistakes end with status 2, with nothing on standard output and no file made.
    QTest::newRow("both options") << true << QStringList { "--my-words", "--export-my-words", "cards.tsv" }
                                  << 2 << ""
                                  << "velmora: --my-words and --export-my-words cannot be given together."
                                  << "";
    QTest::newRow("with a word") << true << QStringList { "--my-words", "water" } << 2 << ""
                                 << "velmora: a word for the window cannot be given"
                                 << "";
}

void tst_MyWordsCommandLine::answers()
{
    QFETCH(bool, kept);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, errStart);
    QFETCH(QString, exported);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The words are kept through MyWordsStore before the program starts, so the program reads them
    // from the file.
    if (kept) {
        MyWordsStore store(home.filePath("velmora/my-words.tsv"));
        store.add({ "water", "paani", {}, "Noun", {} });
        store.add({ "house", "ghar, makaan", {}, "Noun", "A big house." });
    }
    const Run r = run(home.path(), arguments);
    QVERIFY2(r.status >= 0, "the program crashed or hung");
    QCOMPARE(r.status, status);
    QCOMPARE(r.out, out);
    if (errStart.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.startsWith(errStart), qPrintable(r.err));
    QFile file(home.filePath("cards.tsv"));
    // An empty expected export means the run must not have made cards.tsv, and that holds for the
    // failing rows too.
    if (exported.isEmpty()) {
        QVERIFY(!file.exists());
    } else {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), exported);
    }
}

QTEST_GUILESS_MAIN(tst_MyWordsCommandLine)
#include "tst_mywordscommandline.moc"
