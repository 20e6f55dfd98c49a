/*
 * Tests AgentControl's collection of characters through AgentControlFixture, which init() sets up
 * and cleanup() tears down around every test; it provides a folder f.dir with MSAgent/Chars and a
 * control. The data rows prepare files in that folder, then name a load that must fail and the
 * error number the caught Error must carry. Other tests follow one character through Load, Item,
 * Unload and the control's destruction, checking the numbers that failureOf reports. The last test
 * follows it through setScale, where its window grows from its kept corner within the screen's
 * free area.
 */
#include "base/DataFolder.h"
#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "doubles/FailureOf.h"
#include "support/AgentControlFixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <functional>

using velmora::Error;
using velmora::character::AgentCharacter;
using velmora::character::AgentControl;
namespace ErrorNumber = velmora::ErrorNumber;

using Request = std::function<void(AgentCharacter &)>;
// Lets a std::function be a QTest data column, so each row can carry the request to make of an
// unloaded character.
Q_DECLARE_METATYPE(Request)

// The control's collection of characters: where it finds their files, what
// loading refuses and with which number, IDs, and what unloading leaves.
class tst_AgentCollection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void windowsDirectoryComesFromTheEnvironment_data();
    void windowsDirectoryComesFromTheEnvironment();
    void loadFailsWithItsNumber_data();
    void loadFailsWithItsNumber();
    void unknownIdsFail();
    void loadItemUnloadLifecycle();
    void unloadedCharacterRefusesEverything_data();
    void unloadedCharacterRefusesEverything();
    void destroyedControlUnloadsItsCharacters();
    void scaledCharactersAreDrawnLarger();

private:
    AgentControlFixture f;
};

void tst_AgentCollection::windowsDirectoryComesFromTheEnvironment_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // Unset or empty: the program's data folder, the same one the dictionary is read from.
    const QString dataFolder = velmora::locateDataFolders(QCoreApplication::applicationDirPath(), {}).data;
    QTest::newRow("unset") << false << "" << dataFolder;
    QTest::newRow("empty") << true << "" << dataFolder;
    QTest::newRow("a folder") << true << "/opt/velmora-test"
                              << "/opt/velmora-test";
}

void tst_AgentCollection::windowsDirectoryComesFromTheEnvironment()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // Saved first and put back before the comparisons. A failing QCOMPARE returns at once, and the
    // changed variable would otherwise reach later rows and tests.
    const QByteArray saved = qgetenv("VELMORA_WINDOWS_DIR");
    if (set)
        qputenv("VELMORA_WINDOWS_DIR", value.toUtf8());
    else
        qunsetenv("VELMORA_WINDOWS_DIR");
    const QString found = AgentControl::windowsDirectory();
    // A control made after the variable is set takes its character folder from it, MSAgent/Chars
    // under the windows directory.
    const QString folder = AgentControl().characterFolder();
    qputenv("VELMORA_WINDOWS_DIR", saved);
    QCOMPARE(found, expected);
    QCOMPARE(folder, expected + "/MSAgent/Chars");
}

void tst_AgentCollection::loadFailsWithItsNumber_data()
{
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint32>("number");

    // A name that is not a plain file inside MSAgent/Chars, or that leads out of it, is
    // CharacterNotFound. A file that is there but cannot be loaded is CharacterError.
    QTest::newRow("bare name not in the folder") << ""
                                                 << "absent.vchar" << ErrorNumber::CharacterNotFound;
    QTest::newRow("character folder missing") << "remove folder"
                                              << "testy.vchar" << ErrorNumber::CharacterNotFound;
    QTest::newRow("path separator") << "subfolder"
                                    << "sub/testy.vchar" << ErrorNumber::CharacterNotFound;
    QTest::newRow("dot dot") << ""
                             << "../Chars/testy.vchar" << ErrorNumber::CharacterNotFound;
    QTest::newRow("symbolic link out of the folder") << "link out"
                                                     << "out.vchar" << ErrorNumber::CharacterNotFound;
    QTest::newRow("absolute path") << ""
                                   << "/etc/passwd" << ErrorNumber::CharacterNotFound;
    QTest::newRow("invalid character file") << "garbage"
                                            << "garbage.vchar" << ErrorNumber::CharacterError;
    QTest::newRow("truncated character file") << "truncated"
                                              << "truncated.vchar" << ErrorNumber::CharacterError;
    QTest::newRow("rest pose too slow to draw") << "slow rest"
                                                << "slow.vchar" << ErrorNumber::CharacterError;
    // sub exists in Chars but is a folder, not a file, so this is a load error rather than not
    // found.
    QTest::newRow("a folder, not a file") << "subfolder"
                                          << "sub" << ErrorNumber::CharacterError;
    // Loading under an ID that is already taken fails even with a valid file.
    QTest::newRow("ID already loaded") << "load Pat"
                                       << "testy.vchar" << ErrorNumber::CharacterError;
}

void tst_AgentCollection::loadFailsWithItsNumber()
{
    QFETCH(QString, prepare);
    QFETCH(QString, name);
    QFETCH(qint32, number);
    const QString chars = f.dir->filePath("MSAgent/Chars");
    if (prepare == "remove folder")
        QVERIFY(QDir(chars).removeRecursively());
    if (prepare == "subfolder") {
        QVERIFY(QDir().mkpath(chars + "/sub"));
        QVERIFY(writeFile(chars + "/sub/testy.vchar", testCharacterFile()));
    }
    if (prepare == "link out") {
        QVERIFY(writeFile(f.dir->filePath("out.vchar"), testCharacterFile()));
        // A symbolic link inside Chars whose target lies outside the folder.
        QVERIFY(QFile::link(f.dir->filePath("out.vchar"), chars + "/out.vchar"));
    }
    if (prepare == "garbage")
        QVERIFY(writeFile(chars + "/garbage.vchar", "GIF89a\x01\x02 not a character"));
    if (prepare == "slow rest") {
        // Within the file's other limits, yet seconds to draw: wide outlines of
        // huge circles. The work count refuses it before anything is drawn.
        QByteArray content = testCharacterFile();
        // The valid test file is enlarged, and its rest pose is pointed at the rings part appended
        // below.
        content.replace("Size: 100 120", "Size: 512 512");
        content.replace("Pose rest: body mouth-closed", "Pose rest: body rings");
        content += "Part rings\n"
            + QByteArray("<circle cx=\"256\" cy=\"256\" r=\"99999\" fill=\"#345678\" stroke=\"#345678\" "
                         "stroke-width=\"500\" opacity=\"0.5\"/>\n")
                  .repeated(200)
            + "End\n";
        QVERIFY(writeFile(chars + "/slow.vchar", content));
    }
    if (prepare == "truncated")
        QVERIFY(writeFile(chars + "/truncated.vchar", testCharacterFile().left(700)));
    std::shared_ptr<AgentCharacter> first;
    if (prepare == "load Pat")
        first = f.loadTesty();

    // QFAIL is reached only if Load returns. The catch checks the number and that a description
    // was given.
    try {
        f.control->Load("Pat", name);
        QFAIL("Load succeeded");
    } catch (const Error &e) {
        QCOMPARE(e.number(), number);
        QVERIFY(!e.description().isEmpty());
    }
    // A failed load leaves the collection as it was.
    if (first)
        QCOMPARE(f.control->character("Pat"), first);
    else
        QCOMPARE(failureOf([&] { f.control->Item("Pat"); }), ErrorNumber::CharacterError);
}

void tst_AgentCollection::unknownIdsFail()
{
    AgentControl &characters = *f.control;
    // Item and Unload refuse an ID that was never loaded, and refuse it again once it has been
    // unloaded.
    QCOMPARE(failureOf([&] { characters.Item("Pat"); }), ErrorNumber::CharacterError);
    QCOMPARE(failureOf([&] { characters.Unload("Pat"); }), ErrorNumber::CharacterError);
    f.loadTesty();
    QCOMPARE(failureOf([&] { characters.Item("Merlin"); }), ErrorNumber::CharacterError);
    characters.Unload("Pat");
    QCOMPARE(failureOf([&] { characters.Item("Pat"); }), ErrorNumber::CharacterError);
    QCOMPARE(failureOf([&] { characters.Unload("Pat"); }), ErrorNumber::CharacterError);
}

void tst_AgentCollection::loadItemUnloadLifecycle()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QCOMPARE(pat->displayName(), "Testy");
    QCOMPARE(f.control->character("Pat"), pat);
    QCOMPARE(f.control->character("PAT"), pat); // IDs ignore letter case
    QVERIFY(pat->isLoaded());
    QVERIFY(!pat->isShown()); // hidden until Show
    // The window exists from Load on but is not visible until Show.
    QVERIFY(pat->characterWindow() && !pat->characterWindow()->isVisible());

    // A second character under another ID lives beside the first.
    f.control->Load("Other", "testy.vchar");
    QVERIFY(f.control->character("Other") != pat);

    f.control->Unload("Pat");
    QVERIFY(!pat->isLoaded());
    // Loading again under the freed ID makes a new character, while the old shared_ptr stays
    // unloaded.
    f.control->Load("Pat", "testy.vchar");
    const std::shared_ptr<AgentCharacter> again = f.control->character("Pat");
    QVERIFY(again != pat);
    QVERIFY(again->isLoaded());
    QVERIFY(!pat->isLoaded());
}

void tst_AgentCollection::unloadedCharacterRefusesEverything_data()
{
    QTest::addColumn<Request>("request");
    QTest::newRow("setLeft") << Request([](AgentCharacter &pat) { pat.setLeft(1); });
    QTest::newRow("setTop") << Request([](AgentCharacter &pat) { pat.setTop(1); });
    QTest::newRow("left") << Request([](AgentCharacter &pat) { pat.left(); });
    QTest::newRow("top") << Request([](AgentCharacter &pat) { pat.top(); });
    QTest::newRow("Show") << Request([](AgentCharacter &pat) { pat.Show(); });
    QTest::newRow("Hide") << Request([](AgentCharacter &pat) { pat.Hide(); });
    QTest::newRow("Play") << Request([](AgentCharacter &pat) { pat.Play("Greet"); });
    QTest::newRow("Stop") << Request([](AgentCharacter &pat) { pat.Stop(); });
    QTest::newRow("GestureAt") << Request([](AgentCharacter &pat) { pat.GestureAt(1, 2); });
    QTest::newRow("Speak") << Request([](AgentCharacter &pat) { pat.Speak("hello"); });
}

void tst_AgentCollection::unloadedCharacterRefusesEverything()
{
    QFETCH(Request, request);
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    // The character is shown and speaking first, so the checks below see Unload close both the
    // window and the balloon.
    pat->Show();
    pat->Speak("hello");
    f.control->Unload("Pat");
    QVERIFY(!pat->characterWindow());
    QVERIFY(!pat->isShown());
    QVERIFY(!pat->isBalloonShown());
    // Each row's request must fail with CharacterError once the character is unloaded.
    QCOMPARE(failureOf([&] { request(*pat); }), ErrorNumber::CharacterError);
}

void tst_AgentCollection::destroyedControlUnloadsItsCharacters()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    // Resetting the control's pointer destroys the control while the test still holds the
    // character.
    f.control.reset();
    QVERIFY(!pat->isLoaded());
    QCOMPARE(failureOf([&] { pat->Show(); }), ErrorNumber::CharacterError);
}

void tst_AgentCollection::scaledCharactersAreDrawnLarger()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    const QSize classic = pat->characterWindow()->size();
    // Positions are taken from the available area, so the test holds wherever the primary screen's
    // free space begins.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    pat->setLeft(area.left() + 210);
    pat->setTop(area.top() + 50);
    // One already loaded grows at once, its corner kept.
    f.control->setScale(2.0);
    QCOMPARE(pat->characterWindow()->geometry(), QRect(area.topLeft() + QPoint(210, 50), classic * 2));
    f.control->Load("Big", "testy.vchar");
    QCOMPARE(f.control->character("Big")->characterWindow()->size(), classic * 2);
    f.control->setScale(5.0); // beyond the largest text size
    f.control->Load("Huge", "testy.vchar");
    // Scale 5 is expected to be capped, which here gives twice the classic size.
    QCOMPARE(f.control->character("Huge")->characterWindow()->size(), classic * 2);

    // Near the screen's corner it grows only as far as there is room (testy
    // is 100 x 120), its place kept; moved away, it grows the whole way.
    f.control->setScale(1.0);
    QCOMPARE(pat->characterWindow()->size(), classic);
    // bottomRight() is the last pixel, so this corner leaves 150 pixels of room each way. At 1.5,
    // 100 × 120 would become 150 × 180, so the height is cut to 150 and the width kept in
    // proportion: 100 × 150 / 120 = 125.
    const QPoint nearCorner = area.bottomRight() - QPoint(149, 149);
    pat->setLeft(nearCorner.x());
    pat->setTop(nearCorner.y());
    f.control->setScale(1.5);
    QCOMPARE(pat->characterWindow()->geometry(), QRect(nearCorner, QSize(125, 150)));
    pat->setLeft(area.left());
    pat->setTop(area.top());
    // Moved to the area's corner, where there is room, it takes the full 150 × 180 without another
    // setScale call.
    QCOMPARE(pat->characterWindow()->geometry(), QRect(area.topLeft(), QSize(150, 180)));
}

QTEST_MAIN(tst_AgentCollection)
#include "tst_agentcollection.moc"
