// Runs the built program as a user would in a terminal without a display:
// its options, exit statuses and texts.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Each test starts the built program, or a copy of it placed elsewhere, as a separate process and
// checks its exit status, stdout and stderr.
class tst_CommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
    void spellingVariantsGiveTheSameAnswer();
    void findsItsDataBelowShareInAnInstalledLayout();
    void missingDictionaryIsAnErrorOfItsOwn();
    void missingWordFormsStillLooksUpHeadwords();
    void checkCharacterSaysWhyOrSummarizes();

private:
    // status stays -1 when the program did not finish normally in time, so tests check status >= 0
    // before anything else.
    struct Run {
        int status = -1;
        QString out;
        QString err;
    };
    // Runs `program` with `arguments` from a scratch folder, with no display.
    static Run run(const QString &program, const QStringList &arguments);
};

tst_CommandLine::Run tst_CommandLine::run(const QString &program, const QStringList &arguments)
{
    // A new empty working folder, so the program cannot find data files through the current
    // directory.
    QTemporaryDir elsewhere;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these the program sees no display, and no Qt platform plugin is forced on it.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(elsewhere.path());
    process.start(program, arguments);
    // Waits 20 seconds; a timeout or a crash returns the default Run with status -1.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Both outputs are decoded as UTF-8, so the arrows, dashes and Devanagari in the expected
    // texts compare correctly.
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

void tst_CommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outStart"); // what stdout begins with
    QTest::addColumn<QString>("errStart"); // what stderr begins with
    QTest::addColumn<QString>("errHolds"); // a text stderr holds; empty: stderr is empty

    // VELMORA_VERSION is a string literal joined with the others at compile time.
    const QString version = "velmora " VELMORA_VERSION "\n";
    QTest::newRow("--version") << QStringList { "--version" } << 0 << version << ""
                               << "";
    QTest::newRow("-v") << QStringList { "-v" } << 0 << version << ""
                        << "";
    QTest::newRow("--help") << QStringList { "--help" } << 0 << "Usage: "
                            << ""
                            << "";
    QTest::newRow("-h") << QStringList { "-h" } << 0 << "Usage: "
                        << ""
                        << "";
    // Across these rows, status 2 means bad usage and 1 means no answer; tests below expect 3 for
    // a missing dictionary.
    QTest::newRow("unknown option") << QStringList { "--frob" } << 2 << ""
                                    << "velmora: Unknown option 'frob'.\nUsage: "
                                    << "--lookup <word>";
    QTest::newRow("option without its word") << QStringList { "--lookup" } << 2 << ""
                                             << "velmora: Missing value after '--lookup'.\n"
                                             << "Usage: ";
    // A word of blanks only counts as no word.
    QTest::newRow("blank word") << QStringList { "--hindi", " " } << 2 << ""
                                << "velmora: --hindi needs a word.\n"
                                << "Usage: ";
    QTest::newRow("a second word") << QStringList { "water", "fire" } << 2 << ""
                                   << "velmora: unexpected argument 'fire'.\n"
                                   << "Usage: ";
    QTest::newRow("a word and --lookup") << QStringList { "water", "--lookup", "fire" } << 2 << ""
                                         << "velmora: a word for the window cannot be given"
                                         << "Usage: ";
    // Control characters are dropped, which leaves no word.
    QTest::newRow("a word of control characters") << QStringList { "\x01\t\x7f" } << 2 << ""
                                                  << "velmora: no word was given.\n"
                                                  << "Usage: ";
    // 500 letters, longer than any headword can be.
    QTest::newRow("a word too long for any headword") << QStringList { QString(500, u'a') } << 2 << ""
                                                      << "velmora: the word is longer than"
                                                      << "Usage: ";
    QTest::newRow("two questions at once")
        << QStringList { "--lookup", "water", "--hindi", "pani" } << 2 << ""
        << "velmora: --lookup and --hindi cannot be given together.\n"
        << "Usage: ";
    // Every entry of the headword is printed, with a blank line between entries.
    QTest::newRow("lookup: every entry, the window's texts")
        << QStringList { "--lookup", "Water" } << 0
        << "Water\n  Word Type: Noun\n  Meaning: Pani\n  Example: Drink plenty of water to keep good "
           "health.\n\n"
           "Water\n  Word Type: Verb transitive, intransitive\n  Meaning: Seenchna; Pani Aana\n"
        << ""
        << "";
    QTest::newRow("lookup with the Devanagari under each meaning")
        << QStringList { "--lookup", "water", "--devanagari" } << 0
        << "Water\n  Word Type: Noun\n  Meaning: Pani\n  Devanagari: पानी\n  Example: "
        << ""
        << "";
    QTest::newRow("--devanagari alone") << QStringList { "--devanagari" } << 2 << ""
                                        << "velmora: --devanagari goes with --lookup.\n"
                                        << "Usage: ";
    QTest::newRow("lookup ignores letter case and blanks")
        << QStringList { "--lookup", " wATER " } << 0 << "Water\n  Word Type: Noun\n"
        << ""
        << "";
    // An option with one dash works like its two-dash form.
    QTest::newRow("single-dash option") << QStringList { "-lookup", "water" } << 0 << "Water\n"
                                        << ""
                                        << "";
    // A word form prints 'form → base' and then the entries of the base word.
    QTest::newRow("lookup: irregular verb")
        << QStringList { "--lookup", "went" } << 0 << "went → go\nGo\n  Word Type: Verb\n  Meaning: Jaana; "
        << ""
        << "";
    QTest::newRow("lookup: irregular plural")
        << QStringList { "--lookup", "Children" } << 0 << "children → child\nChild\n  Word Type: Noun\n"
        << ""
        << "";
    QTest::newRow("lookup: regular plural")
        << QStringList { "--lookup", "tables" } << 0 << "tables → table\nTable\n"
        << ""
        << "";
    // A word that is itself a headword is printed as it stands, not reduced to a base form.
    QTest::newRow("lookup: a headword is not reduced")
        << QStringList { "--lookup", "running" } << 0 << "Running\n  Word Type: Adjective\n"
        << ""
        << "";
    // Exit status 1 with the three nearest headwords listed on stderr.
    QTest::newRow("lookup: misspelt word gets the nearest")
        << QStringList { "--lookup", "watr" } << 1 << ""
        << "velmora: \"watr\" is not in the dictionary.\nNearest words: War, Wart, Water\n"
        << "Nearest words";
    QTest::newRow("lookup: nothing near") << QStringList { "--lookup", "zzqqxx" } << 1 << ""
                                          << "velmora: \"zzqqxx\" is not in the dictionary.\n"
                                          << "dictionary.";
    // outStart fixes the first two result lines and their order.
    QTest::newRow("hindi: whole word, exact senses first")
        << QStringList { "--hindi", "pani" } << 0 << "Tinsel (Noun) — Panni\nWater (Noun) — Pani\n"
        << ""
        << "";
    QTest::newRow("hindi: nothing") << QStringList { "--hindi", "zzqqxx" } << 1 << ""
                                    << "velmora: no entry has \"zzqqxx\" in its meaning.\n"
                                    << "meaning";
    // With no option the program wants to open a window; lacking a display it exits 1 and suggests
    // running under xvfb-run.
    QTest::newRow("no option and no display")
        << QStringList {} << 1 << ""
        << "velmora: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
        << "xvfb-run -s '-screen 0 1024x768x24' ";
    // Qt's own arguments such as -style and -reverse are not reported as unknown options.
    QTest::newRow("Qt's window options are not errors")
        << QStringList { "-style", "fusion", "-reverse" } << 1 << ""
        << "velmora: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
        << "xvfb-run";
    // Asking for the xcb platform without a display gets its own wording of the same error.
    QTest::newRow("xcb asked for, no display")
        << QStringList { "-platform", "xcb" } << 1 << ""
        << "velmora: no display to open the window on (the Qt platform \"xcb\""
        << "xvfb-run";
}

void tst_CommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, outStart);
    QFETCH(QString, errStart);
    QFETCH(QString, errHolds);
    // r.status is -1 when the program crashed or timed out, which the next check reports.
    const Run r = run(VELMORA_PROGRAM, arguments);
    QVERIFY2(r.status >= 0, "the program crashed or hung");
    QCOMPARE(r.status, status);
    // An empty outStart requires empty stdout, not just any stdout.
    if (outStart.isEmpty())
        QCOMPARE(r.out, QString());
    else
        QVERIFY2(r.out.startsWith(outStart), qPrintable(r.out));
    // An empty errStart leaves the start of stderr unchecked; errHolds then decides whether stderr
    // must be empty.
    QVERIFY2(errStart.isEmpty() || r.err.startsWith(errStart), qPrintable(r.err));
    if (errHolds.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(errHolds), qPrintable(r.err));
}

void tst_CommandLine::spellingVariantsGiveTheSameAnswer()
{
    // Different spelling and letter case of one Hindi word must give the same output.
    const Run pani = run(VELMORA_PROGRAM, { "--hindi", "pani" });
    const Run paani = run(VELMORA_PROGRAM, { "--hindi", "PAANI" });
    QCOMPARE(pani.status, 0);
    QCOMPARE(paani.out, pani.out);
    const QStringList lines = pani.out.split('\n', Qt::SkipEmptyParts);
    // Exactly 20 non-empty result lines, each holding the ' — ' separator.
    QCOMPARE(lines.size(), 20);
    for (const QString &line : lines)
        QVERIFY2(line.contains(" — "), qPrintable(line));
}

// bin/velmora with its data in share/velmora, as an install lays it out.
void tst_CommandLine::findsItsDataBelowShareInAnInstalledLayout()
{
    QTemporaryDir prefix;
    // The data files sit beside the built program; they are copied into share/velmora below a
    // temporary prefix.
    const QString dataDir = QFileInfo(VELMORA_PROGRAM).absolutePath();
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    QVERIFY(QDir(prefix.path()).mkpath("share/velmora"));
    QVERIFY(QFile::copy(VELMORA_PROGRAM, prefix.filePath("bin/velmora")));
    QVERIFY(QFile::copy(dataDir + "/Complete.dic", prefix.filePath("share/velmora/Complete.dic")));
    QVERIFY(QFile::copy(dataDir + "/wordforms.txt", prefix.filePath("share/velmora/wordforms.txt")));
    // Reducing 'went' needs wordforms.txt, so the 'went → go' line shows the files in
    // share/velmora were found.
    const Run r = run(prefix.filePath("bin/velmora"), { "--lookup", "went" });
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.startsWith("went → go\nGo\n"), qPrintable(r.out + r.err));
}

void tst_CommandLine::missingDictionaryIsAnErrorOfItsOwn()
{
    QTemporaryDir bare;
    // Only the program is copied, so no dictionary lies beside it, and the working folder is empty
    // too.
    QVERIFY(QFile::copy(VELMORA_PROGRAM, bare.filePath("velmora")));
    const Run r = run(bare.filePath("velmora"), { "--lookup", "water" });
    // Status 3 is kept for a missing dictionary, apart from the usage (2) and not-found (1)
    // statuses.
    QCOMPARE(r.status, 3);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith("velmora: ") && r.err.contains("Complete.dic"), qPrintable(r.err));
    // Options that need no data still answer.
    QCOMPARE(run(bare.filePath("velmora"), { "--version" }).status, 0);
}

void tst_CommandLine::checkCharacterSaysWhyOrSummarizes()
{
    // The character file comes from the source tree named by the VELMORA_SOURCE_DIR environment
    // variable.
    const QString oolo = QString::fromLocal8Bit(qgetenv("VELMORA_SOURCE_DIR")) + "/characters/oolo.vchar";
    Run r = run(VELMORA_PROGRAM, { "--check-character", oolo });
    QCOMPARE(r.status, 0);
    QVERIFY2(
        r.out.startsWith("\"oolo.vchar\" is a valid character file.\nName: Oolo\nSize: "), qPrintable(r.out));
    QVERIFY2(r.out.contains("\nSlowest frame: "), qPrintable(r.out));

    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.vchar"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    QFile source(oolo);
    QVERIFY(source.open(QIODevice::ReadOnly));
    // Every 'Size: ' in the copy gets '9999 ' after it, which makes the size line invalid.
    broken.write(source.readAll().replace("Size: ", "Size: 9999 "));
    broken.close();
    r = run(VELMORA_PROGRAM, { "--check-character", broken.fileName() });
    // An invalid file gives status 1 and nothing on stdout; the reason goes to stderr.
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QString());
    // Qt may say a word about the environment first; the reason is a line of its own.
    QVERIFY2(
        QRegularExpression("^\"broken.vchar\" is not a valid character file: line \\d+: the size must be",
            QRegularExpression::MultilineOption)
            .match(r.err)
            .hasMatch(),
        qPrintable(r.err));
}

void tst_CommandLine::missingWordFormsStillLooksUpHeadwords()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(VELMORA_PROGRAM, folder.filePath("velmora")));
    // Only the dictionary is copied: there is no wordforms.txt and no Devanagari.txt.
    QVERIFY(QFile::copy(
        QFileInfo(VELMORA_PROGRAM).absolutePath() + "/Complete.dic", folder.filePath("Complete.dic")));
    QCOMPARE(run(folder.filePath("velmora"), { "--lookup", "water" }).status, 0);
    // Nor is the Devanagari file: said, and the entries printed without it.
    const Run water = run(folder.filePath("velmora"), { "--lookup", "water", "--devanagari" });
    QCOMPARE(water.status, 0);
    QVERIFY2(water.out.startsWith("Water\n") && !water.out.contains("Devanagari:"), qPrintable(water.out));
    QVERIFY2(water.err.contains("Devanagari.txt"), qPrintable(water.err));
    // Without wordforms.txt 'went' is not reduced to 'go', so it is not found, and stderr names
    // the missing file as well.
    const Run went = run(folder.filePath("velmora"), { "--lookup", "went" });
    QCOMPARE(went.status, 1);
    QVERIFY2(went.err.contains("wordforms.txt") && went.err.contains("\"went\" is not in the dictionary."),
        qPrintable(went.err));
}

// Runs the tests with a QCoreApplication, so no GUI application is created.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
