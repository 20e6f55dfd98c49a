/*
 * Tests CharacterCommands, the start-up and button handlers for an animated character, against a
 * fake agent control, a recording message sink and a recording program end. init resets every
 * double and deletes the settings file before each test. commands() builds handlers whose window
 * callbacks only count their calls. Each test then checks the calls made on the control and on the
 * loaded character, in order, and the message boxes shown. Data rows cover start-up from stored
 * settings and pronouncing a word. The last test checks that a placed character tracks its window
 * through scaling and comes back to the same pixel.
 */
#include "agent/CharacterCommands.h"
#include "agent/CharacterPlacement.h"
#include "agent/SettingsStore.h"
#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "doubles/FakeAgentControl.h"
#include "doubles/RecordingMessageSink.h"
#include "doubles/RecordingProgramEnd.h"

#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::agent;
using Box = RecordingMessageSink::Box;

// The handlers against a fake control: what they ask of the control and of
// the character, in order, and what they show.
class tst_CharacterCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startUp_data();
    void startUp();
    void startUpWithTheIdInUseFetchesTheLoadedCharacter();
    void chooserThatUnloadedItselfEndsStartUpQuietly();

    void pronounce_data();
    void pronounce();
    void sayInHindiSaysTheDevanagariShowingTheRoman();
    void exitWavesHidesAndArmsTheTimer();
    void buttonsWithoutCharacterStillWork();
    void buttonsSkipEachFailingStep();
    void aboutAndCharactorsPlayMagicFirst();
    void timerEndsTheProgram();
    void characterFollowsTheScaledWindow_data();
    void characterFollowsTheScaledWindow();

private:
    // Built from the test's own doubles. Tests read m_pat, m_character and the settings afterwards
    // to see what the handlers did.
    AgentContext context()
    {
        return { m_control, m_pat, m_character, *m_settings, m_messages, m_programEnd };
    }
    // The calls recorded by the character the fake holds under "Pat".
    QStringList characterCalls() const { return m_control.loaded("Pat")->calls; }
    // Either window callback can be replaced. The defaults only count calls, and the default
    // chooser throws when m_chooserUnloadsItself is set.
    CharacterCommands commands(std::function<void()> showAbout = {}, std::function<void()> showChooser = {});

    QTemporaryDir m_dir;
    FakeAgentControl m_control;
    PatReference m_pat;
    CharacterReference m_character;
    std::unique_ptr<SettingsStore> m_settings;
    RecordingMessageSink m_messages;
    RecordingProgramEnd m_programEnd;
    int m_aboutShown = 0;
    int m_chooserShown = 0;
    int m_timerEnabled = 0;
    QString m_listText;
    bool m_chooserUnloadsItself = false;
};

void tst_CharacterCommands::init()
{
    // A fresh fake forgets every loaded character and recorded call from the last test.
    m_control = FakeAgentControl();
    m_pat.clear();
    m_character.clear();
    m_settings = std::make_unique<SettingsStore>(m_dir.filePath("settings.ini"));
    // Removing the file means nothing is stored unless a test writes a name, which is the
    // first-run case.
    QFile::remove(m_settings->filePath());
    m_messages.boxes.clear();
    m_programEnd.count = 0;
    m_aboutShown = m_chooserShown = m_timerEnabled = 0;
    // The default selected word; the pronounce rows override it.
    m_listText = "Abandon";
    m_chooserUnloadsItself = false;
}

void tst_CharacterCommands::cleanup()
{
    // The store is dropped before the next init makes a new one over the same path.
    m_settings.reset();
}

CharacterCommands tst_CharacterCommands::commands(
    std::function<void()> showAbout, std::function<void()> showChooser)
{
    return CharacterCommands(context(),
        CharacterCommands::Windows {
            showAbout ? showAbout : [this] { ++m_aboutShown; },
            showChooser ? showChooser
                        : [this] {
                              ++m_chooserShown;
                              if (m_chooserUnloadsItself)
                                  throw Error(ErrorNumber::UnloadedWhileShown, "Object was unloaded");
                          },
            [this] { ++m_timerEnabled; },
            [this] { return m_listText; },
        });
}

void tst_CharacterCommands::startUp_data()
{
    QTest::addColumn<QString>("storedName"); // "" stores nothing
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<QStringList>("controlCalls");
    QTest::addColumn<QStringList>("characterCalls"); // empty: nothing loaded
    QTest::addColumn<int>("chooserShown");
    QTest::addColumn<QList<Box>>("boxes");

    // The box that a failed load shows; several rows expect it.
    const QList<Box> notInstalled { { "Microsoft Agent Not Installed.", "Error" } };
    QTest::newRow("first run opens the chooser")
        << "" << false << QStringList() << QStringList() << 1 << QList<Box>();
    // A stored name loads under "Pat" and the character is fetched twice. It is then placed at
    // 610,50, shown, and plays its greeting.
    QTest::newRow("stored character greets")
        << "oolo.vchar" << false << QStringList({ "Load Pat oolo.vchar", "Item Pat", "Item Pat" })
        << QStringList({ "Left 610", "Top 50", "Show", "Play Greet" }) << 0 << QList<Box>();
    // The fake matches file names by exact case, so the upper-case name fails to load.
    QTest::newRow("stored name in another case is another file")
        << "OOLO.vchar" << false << QStringList({ "Load Pat OOLO.vchar" }) << QStringList() << 0
        << notInstalled;
    QTest::newRow("missing file: agent not installed")
        << "gone.vchar" << false << QStringList({ "Load Pat gone.vchar" }) << QStringList() << 0
        << notInstalled;
    QTest::newRow("missing folder: agent not installed")
        << "oolo.vchar" << true << QStringList({ "Load Pat oolo.vchar" }) << QStringList() << 0
        << notInstalled;
    // A relative path reaches Load unchanged and fails there like a missing file.
    QTest::newRow("a path is refused like a missing file")
        << "../settings/settings.ini" << false << QStringList({ "Load Pat ../settings/settings.ini" })
        << QStringList() << 0 << notInstalled;
    // notes.txt is one of the fake's other files, so loading and fetching pass. Placing fails,
    // shown as error 424 in a box titled "Dictionary".
    QTest::newRow("not a character: load and fetch pass, placing fails with 424")
        << "notes.txt" << false << QStringList({ "Load Pat notes.txt", "Item Pat", "Item Pat" })
        << QStringList() << 0 << QList<Box>({ { "424 Object required", "Dictionary" } });
}

void tst_CharacterCommands::startUp()
{
    QFETCH(QString, storedName);
    QFETCH(bool, missingFolder);
    QFETCH(QStringList, controlCalls);
    QFETCH(QStringList, characterCalls);
    QFETCH(int, chooserShown);
    QFETCH(QList<Box>, boxes);

    // Set before start-up so that the not-a-character row finds its file.
    m_control.otherFiles = QStringList({ "notes.txt" });
    m_control.missingFolder = missingFolder;
    // An empty name writes nothing, which gives the first-run row.
    if (!storedName.isEmpty())
        m_settings->write("Dic", "ChID", "Name", storedName);
    commands().startUp();

    QCOMPARE(m_chooserShown, chooserShown);
    QCOMPARE(m_messages.boxes, boxes);
    QCOMPARE(m_control.calls, controlCalls);
    const bool loaded = !characterCalls.isEmpty();
    // Either both references are filled, with the same character, or neither is.
    QCOMPARE(!m_pat.isEmpty(), loaded);
    QCOMPARE(!m_character.isEmpty(), loaded);
    if (loaded) {
        QCOMPARE(m_pat.get(), m_character.get());
        QCOMPARE(this->characterCalls(), characterCalls);
    }
}

void tst_CharacterCommands::startUpWithTheIdInUseFetchesTheLoadedCharacter()
{
    // Loading fails with 0x80042003 (the ID is taken): start-up goes on and
    // places and greets the character already loaded under it.
    m_control.Load("Pat", "gulmo.vchar");
    // The stored name differs from the file already loaded under the id. The check below shows the
    // earlier file stays loaded, and that the loaded character is the one placed.
    m_settings->write("Dic", "ChID", "Name", "oolo.vchar");
    commands().startUp();
    QVERIFY(m_messages.boxes.isEmpty());
    QCOMPARE(m_control.loaded("Pat")->fileName, QString("gulmo.vchar"));
    QCOMPARE(characterCalls(), QStringList({ "Left 610", "Top 50", "Show", "Play Greet" }));
}

void tst_CharacterCommands::chooserThatUnloadedItselfEndsStartUpQuietly()
{
    // The default chooser throws. Start-up then shows no box and asks nothing of the control.
    m_chooserUnloadsItself = true;
    commands().startUp();
    QCOMPARE(m_chooserShown, 1);
    QVERIFY(m_messages.boxes.isEmpty());
    QVERIFY(m_control.calls.isEmpty());
}

void tst_CharacterCommands::pronounce_data()
{
    QTest::addColumn<QString>("character"); // "": none loaded; "unloaded": a stale reference
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QList<Box>>("boxes");
    QTest::addColumn<QStringList>("calls");

    // Speaking first gestures and shows the character. With an empty selection those same two
    // steps still happen before the box.
    QTest::newRow("speaks the selected word")
        << "zippik.vchar"
        << "Abandon" << QList<Box>() << QStringList({ "GestureAt 1 2", "Show", "Speak Abandon" });
    QTest::newRow("no selection: gestures, shows, then asks for a word")
        << "zippik.vchar"
        << "" << QList<Box>({ { "Please first select word to pronounce", "Dictionary" } })
        << QStringList({ "GestureAt 1 2", "Show" });
    QTest::newRow("no character: agent not installed")
        << ""
        << "Abandon" << QList<Box>({ { "Microsoft Agent Not Installed.", "Error" } }) << QStringList();
    // A stale reference shows the failure's number and text in a box.
    QTest::newRow("unloaded character: its number and description")
        << "unloaded"
        << "Abandon" << QList<Box>({ { "-2147213309 The character has been unloaded.", "Dictionary" } })
        << QStringList();
}

void tst_CharacterCommands::pronounce()
{
    QFETCH(QString, character);
    QFETCH(QString, listText);
    QFETCH(QList<Box>, boxes);
    QFETCH(QStringList, calls);

    std::shared_ptr<FakeCharacter> loaded;
    if (!character.isEmpty()) {
        m_control.Load("Pat", "zippik.vchar");
        loaded = m_control.loaded("Pat");
        // For the "unloaded" row, the reference is set before unloading, so m_pat holds a
        // character the control no longer has.
        m_pat.set(loaded);
        if (character == "unloaded")
            m_control.Unload("Pat");
    }
    m_listText = listText;
    commands().Command3_Click();
    QCOMPARE(m_messages.boxes, boxes);
    // Calls are compared only when a character was made; the no-character row checks just the box.
    if (loaded)
        QCOMPARE(loaded->calls, calls);
}

void tst_CharacterCommands::sayInHindiSaysTheDevanagariShowingTheRoman()
{
    m_control.Load("Pat", "zippik.vchar");
    m_pat.set(m_control.loaded("Pat"));
    // The Devanagari is spoken with the Roman text after a " / ".
    commands().sayInHindi("पानी", "paani");
    commands().sayInHindi("", "paani"); // a meaning with no Devanagari: said in a box
    // The second call, which has no Devanagari, only gestures and shows; its text goes in the
    // single box.
    QCOMPARE(characterCalls(),
        QStringList({ "GestureAt 1 2", "Show", "SpeakIn hi पानी / paani", "GestureAt 1 2", "Show" }));
    QCOMPARE(m_messages.boxes.size(), 1);
}

void tst_CharacterCommands::exitWavesHidesAndArmsTheTimer()
{
    m_settings->write("Dic", "ChID", "Name", "oolo.vchar");
    CharacterCommands handlers = commands();
    handlers.startUp();
    // Start-up's own calls are cleared, so only the exit's calls are compared.
    m_control.loaded("Pat")->calls.clear();
    handlers.Command1_Click();
    // Stop first, so that the wave does not wait for the greeting.
    QCOMPARE(characterCalls(), QStringList({ "Stop", "Play Wave", "Hide" }));
    // Exiting arms the timer once; timerEndsTheProgram covers the tick.
    QCOMPARE(m_timerEnabled, 1);
    QVERIFY(m_messages.boxes.isEmpty());
}

void tst_CharacterCommands::buttonsWithoutCharacterStillWork()
{
    CharacterCommands handlers = commands();
    // With nothing loaded, exit, about and chooser still arm the timer and open their windows once
    // each, with no box and no control call.
    handlers.Command1_Click();
    handlers.Command2_Click();
    handlers.Command4_Click();
    QCOMPARE(m_timerEnabled, 1);
    QCOMPARE(m_aboutShown, 1);
    QCOMPARE(m_chooserShown, 1);
    QVERIFY(m_messages.boxes.isEmpty());
    QVERIFY(m_control.calls.isEmpty());
}

void tst_CharacterCommands::buttonsSkipEachFailingStep()
{
    // A character that can no longer be used fails every step; each one is
    // skipped, and the windows and the timer still follow.
    m_control.Load("Pat", "oolo.vchar");
    // Only m_character is set, to a character that is then unloaded, so every step on it fails.
    m_character.set(m_control.loaded("Pat"));
    m_control.Unload("Pat");
    CharacterCommands handlers = commands();
    handlers.Command1_Click();
    handlers.Command2_Click();
    handlers.Command4_Click();
    QCOMPARE(m_timerEnabled, 1);
    QCOMPARE(m_aboutShown, 1);
    QCOMPARE(m_chooserShown, 1);
    QVERIFY(m_messages.boxes.isEmpty());
}

void tst_CharacterCommands::aboutAndCharactorsPlayMagicFirst()
{
    m_settings->write("Dic", "ChID", "Name", "gulmo.vchar");
    commands().startUp();
    m_control.loaded("Pat")->calls.clear();
    QStringList seenWhenShown;
    // Each window callback records the character's calls at the moment it opens. That shows Stop
    // and DoMagic2 come before the window. The chooser's entry holds both buttons' calls because
    // nothing is cleared between them.
    CharacterCommands opener = commands([&] { seenWhenShown << "about:" + characterCalls().join(','); },
        [&] {
            seenWhenShown << "chooser:" + characterCalls().join(',');
            // The chooser throws, and the box list stays empty afterwards.
            throw Error(ErrorNumber::UnloadedWhileShown, "Object was unloaded");
        });
    opener.Command2_Click();
    opener.Command4_Click();
    QCOMPARE(seenWhenShown,
        QStringList({ "about:Stop,Play DoMagic2", "chooser:Stop,Play DoMagic2,Stop,Play DoMagic2" }));
    QVERIFY(m_messages.boxes.isEmpty());
}

void tst_CharacterCommands::timerEndsTheProgram()
{
    // One tick ends the program once.
    commands().Timer1_Timer();
    QCOMPARE(m_programEnd.count, 1);
}

void tst_CharacterCommands::characterFollowsTheScaledWindow_data()
{
    // Where the character stood, the window's corner before and after the
    // scaling, the scale before and after, and what is asked of the character.
    QTest::addColumn<QPoint>("stood");
    QTest::addColumn<QPoint>("before");
    QTest::addColumn<QPoint>("after");
    QTest::addColumn<qreal>("previous");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<QStringList>("calls");
    // Worked example with the window fixed at 118,63 and the scale going from 1 to 2: the x offset
    // 610−118=492 doubles to 984, plus 118 gives 1102. The y offset 50−63=−13 doubles to −26, plus
    // 63 gives 37.
    QTest::newRow("doubled beside a window that stays")
        << QPoint(610, 50) << QPoint(118, 63) << QPoint(118, 63) << 1.0 << 2.0
        << QStringList({ "Left 1102", "Top 37", "Resize" });
    // The window moves from 800,400 to 300,100 at 1.5. The x offset 400 becomes 600, plus 300
    // gives 900. The y offset −20 becomes −30, plus 100 gives 70.
    QTest::newRow("the window pushed back onto the screen takes it along")
        << QPoint(1200, 380) << QPoint(800, 400) << QPoint(300, 100) << 1.0 << 1.5
        << QStringList({ "Left 900", "Top 70", "Resize" });
    // With no placed character, only the redraw is recorded.
    QTest::newRow("no character: only drawn anew")
        << QPoint() << QPoint(118, 63) << QPoint(118, 63) << 1.0 << 2.0 << QStringList({ "Resize" });
}

void tst_CharacterCommands::characterFollowsTheScaledWindow()
{
    QFETCH(QPoint, stood);
    QFETCH(QPoint, before);
    QFETCH(QPoint, after);
    QFETCH(qreal, previous);
    QFETCH(qreal, factor);
    QFETCH(QStringList, calls);
    m_control.Load("Pat", "zippik.vchar");
    const std::shared_ptr<FakeCharacter> character = m_control.loaded("Pat");
    // A null point leaves m_pat empty, while the fake still holds a character whose calls can be
    // read.
    if (!stood.isNull()) {
        m_pat.set(character);
        m_pat.setLeft(stood.x());
        m_pat.setTop(stood.y());
        character->calls.clear();
    }
    // The redraw is written into the character's own call list, so its order against Left and Top
    // shows.
    const auto resize = [&] { character->calls.append("Resize"); };
    // One follower is used for every step below, so it can carry state from one step to the next.
    CharacterFollower follower;
    follower.follow(m_pat, resize, before, after, previous, factor);
    QCOMPARE(character->calls, calls);

    // Up every step and down again: the same place, to the pixel.
    if (!stood.isNull()) {
        const QPoint placed(m_pat.left(), m_pat.top());
        // Ten follows take the scale up through these steps and back down with the window fixed.
        // The test demands the exact starting pixel back at the end.
        const QList<qreal> steps { 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 1.75, 1.5, 1.25, 1.1, 1.0 };
        for (qsizetype i = 1; i < steps.size(); ++i)
            follower.follow(m_pat, resize, after, after, factor * steps[i - 1], factor * steps[i]);
        QCOMPARE(QPoint(m_pat.left(), m_pat.top()), placed);
    }
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(tst_CharacterCommands)
#include "tst_charactercommands.moc"
