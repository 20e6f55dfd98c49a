/*
 * Checks the dictionary window's zoom in two ways: first the WindowScale steps and how a stored
 * Zoom value is read back, then real DicFrm windows driven by Ctrl key clicks. The driven windows
 * are compared with an unzoomed window for size, child geometry, font and the character's place.
 * init() gives each test a fresh CharacterWorld, and open() passes that world's settings, message
 * log and clock to the window through DicFrm::Services. m_dir lives for the whole run and holds
 * the dictionary, the my-words file and any extra settings files. Opening a new window on the same
 * settings file shows what the zoom wrote there.
 */
#include "app/DicFrm.h"
#include "doubles/CharacterWorld.h"
#include "windows/WindowScale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using windows::WindowScale;

using velmora::app::DicFrm;
using velmora::windows::WindowScale;

// The windows' text size, on a 1366×768 screen (CTest gives the offscreen
// platform that screen).
class tst_DicFrmZoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Renewed before every test, so settings written and message boxes shown by one test are not
    // seen by the next.
    void init() { m_world = std::make_unique<CharacterWorld>(); }
    void stepsClimbAndStopAtTheEnds();
    void storedValueIsReadWithinBounds_data();
    void storedValueIsReadWithinBounds();
    void largestFitsOnScreenAndComesBackAfterARestart();
    void keysStepDownAndBackToTheClassicLayout();
    void aScaleThatCannotBeStoredIsUsedAndSaidOnce();
    void characterGrowsBesideTheWindowAndComesBack();

private:
    std::unique_ptr<DicFrm> open(const QString &settingsPath, bool load = false);
    // Each click carries Ctrl. The tests use it with =, +, - and 0, and check that the search box
    // takes none of them as text.
    static void press(QWidget &widget, Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&widget, key, Qt::ControlModifier);
    }
    static QList<QRect> boxes(const QWidget &window, int times = 1);

    std::unique_ptr<CharacterWorld> m_world;
    // Made once with the test object and not renewed by init(), so files put here stay for the
    // later tests of the run.
    QTemporaryDir m_dir;
};

// Without `load`, no Form_Load: no dictionary, no character.
std::unique_ptr<DicFrm> tst_DicFrmZoom::open(const QString &settingsPath, bool load)
{
    DicFrm::Services services;
    services.windowsDirectory = m_world->windowsDir.path();
    services.settingsPath = settingsPath;
    services.messages = &m_world->messages;
    services.dictionaryPath = m_dir.filePath("Complete.dic");
    services.myWordsPath = m_dir.filePath("my-words.tsv");
    services.clock = &m_world->clock;
    services.silent = true;
    auto window = std::make_unique<DicFrm>(services);
    if (load) {
        QFile dictionary(services.dictionaryPath);
        // qFatal rather than QVERIFY, because the test macros end with a bare return, which a
        // function returning a window cannot use.
        if (!dictionary.open(QIODevice::WriteOnly)
            || dictionary.write("Water||n||pani||A glass of water.\r\n") < 0)
            qFatal("cannot write the dictionary");
        dictionary.close();
        window->Form_Load();
    }
    window->show();
    window->activateWindow();
    // Key clicks go to the active window, so presses made before this could be lost. A window that
    // never activates ends the run instead of letting later comparisons fail for another reason.
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("the window never became active");
    return window;
}

// Multiplies each child's top-left corner and size by `times`, so boxes(classic, 2) gives where a
// doubled window's children should sit. For example, a box at (10, 20) of 80 × 24 becomes (20, 40)
// of 160 × 48.
QList<QRect> tst_DicFrmZoom::boxes(const QWidget &window, int times)
{
    QList<QRect> found;
    for (const char *name : { "List1", "Text1", "WMeaning", "WExample", "Command3", "Label2", "Label7" }) {
        const QRect box = window.findChild<QWidget *>(QLatin1String(name))->geometry();
        found.append(QRect(box.topLeft() * times, box.size() * times));
    }
    return found;
}

void tst_DicFrmZoom::stepsClimbAndStopAtTheEnds()
{
    // Up from the smallest to the largest, and down through the same steps.
    QList<int> up { WindowScale::Smallest };
    // Capped at 50 entries, so a larger() that never reaches Largest ends the loop and fails the
    // size check below instead of hanging.
    while (up.last() != WindowScale::Largest && up.size() < 50)
        up.append(WindowScale::larger(up.last()));
    QVERIFY(up.size() >= 4 && std::is_sorted(up.begin(), up.end()));
    for (qsizetype i = 1; i < up.size(); ++i)
        QCOMPARE(WindowScale::smaller(up[i]), up[i - 1]);
    QCOMPARE(WindowScale::larger(WindowScale::Largest), WindowScale::Largest);
    QCOMPARE(WindowScale::smaller(WindowScale::Smallest), WindowScale::Smallest);
    // From between two steps, one step either way; from outside the bounds, inside them.
    QCOMPARE(WindowScale::larger((up[2] + up[3]) / 2), up[3]);
    QCOMPARE(WindowScale::smaller((up[2] + up[3]) / 2), up[2]);
    // 1000 is expected to come down to the step just below Largest.
    QCOMPARE(WindowScale::smaller(1000), up[up.size() - 2]);
}

void tst_DicFrmZoom::storedValueIsReadWithinBounds_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("largest"); // what fits on the screen
    QTest::addColumn<int>("expected");
    // The largest column is the bound passed to load(). The last row shows it lowering a stored
    // value that the steps alone would allow.
    QTest::newRow("nothing stored") << QString() << 200 << 100;
    QTest::newRow("edited by hand between steps, with spaces") << " 130 " << 200 << 130;
    QTest::newRow("too large") << "900" << 200 << 200;
    QTest::newRow("too small") << "20" << 200 << 100;
    QTest::newRow("not a number") << "big" << 200 << 100;
    QTest::newRow("larger than the screen allows") << "200" << 150 << 150;
}

void tst_DicFrmZoom::storedValueIsReadWithinBounds()
{
    QFETCH(QString, stored);
    QFETCH(int, largest);
    QFETCH(int, expected);
    // Only a null QString skips the write, so the first row reads from settings that have no Zoom
    // key.
    if (!stored.isNull())
        m_world->settings.write("Dic", "View", "Zoom", stored);
    WindowScale scale(m_world->settings);
    scale.load(largest);
    QCOMPARE(scale.percent(), expected);
}

void tst_DicFrmZoom::largestFitsOnScreenAndComesBackAfterARestart()
{
    m_world->store("Name", "oolo.vchar");
    // The unzoomed reference has its own settings file, so nothing the zoomed window writes
    // reaches it.
    const std::unique_ptr<DicFrm> classic = open(m_dir.filePath("classic.ini"));
    const std::unique_ptr<DicFrm> window = open(m_world->settings.filePath());
    window->move(800, 400); // where doubling it would reach past the screen's corner
    // The checks below expect the window to end at exactly twice the classic size with its frame
    // inside the screen, so it must have moved back from (800, 400).
    press(*window, Qt::Key_Equal, 10);
    QCOMPARE(window->screen()->availableGeometry().size(), QSize(1366, 768));
    QCOMPARE(window->size(), classic->size() * 2);
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    QCOMPARE(boxes(*window), boxes(*classic, 2));
    QCOMPARE(window->findChild<QLabel *>("Label1")->font().pixelSize(),
        classic->findChild<QLabel *>("Label1")->font().pixelSize() * 2);
    // Another start, another settings object, the same file; the character choice untouched.
    QCOMPARE(boxes(*open(m_world->settings.filePath())), boxes(*classic, 2));
    // The zoom and the character name share one settings file, and the name must survive the
    // zoom's writes.
    QCOMPARE(m_world->stored("Name"), "oolo.vchar");
    QVERIFY(m_world->messages.boxes.isEmpty());
}

void tst_DicFrmZoom::keysStepDownAndBackToTheClassicLayout()
{
    const std::unique_ptr<DicFrm> window = open(m_world->settings.filePath());
    // On a fresh world's settings the window starts at the classic size.
    const QSize classic = window->size();
    const QList<QRect> classicBoxes = boxes(*window);
    press(*window, Qt::Key_Minus); // already the smallest
    QCOMPARE(window->size(), classic);
    // From the search box too, which keeps its text.
    auto *search = window->findChild<QLineEdit *>("Text1");
    search->setFocus();
    // With focus in Text1, three Ctrl++ presses still zoom the window and leave no characters in
    // the field.
    press(*search, Qt::Key_Plus, 3);
    QCOMPARE(search->text(), QString());
    const QSize larger = window->size();
    QVERIFY(larger.width() > classic.width() && larger.height() > classic.height());
    press(*window, Qt::Key_Minus);
    // One step down from three lands between the classic width and the larger one.
    QVERIFY(window->width() < larger.width() && window->width() > classic.width());
    press(*window, Qt::Key_0);
    QCOMPARE(boxes(*window), classicBoxes);
    // A new window on the same file opens at the classic size, so the Ctrl+0 reset was stored too.
    QCOMPARE(open(m_world->settings.filePath())->size(), classic);
}

void tst_DicFrmZoom::aScaleThatCannotBeStoredIsUsedAndSaidOnce()
{
    // The settings folder is a file: no write can succeed, not even as root.
    QFile blocker(m_dir.filePath("blocker"));
    // An empty file named blocker; the settings path below puts settings.ini inside it.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::unique_ptr<DicFrm> window = open(m_dir.filePath("blocker/settings.ini"));
    const QSize classic = window->size();
    // Both presses zoom and both fail to store, yet exactly one message box must come of them.
    press(*window, Qt::Key_Equal, 2);
    QVERIFY(window->width() > classic.width());
    QCOMPARE(m_world->messages.boxes.size(), 1);
    // The message has to name the path; the full text is shown if the check fails.
    QVERIFY2(m_world->messages.boxes.first().text.contains("blocker"),
        qPrintable(m_world->messages.boxes.first().text));
}

void tst_DicFrmZoom::characterGrowsBesideTheWindowAndComesBack()
{
    m_world->store("Name", "oolo.vchar");
    // load = true runs Form_Load, which the character window needs; without it open() gives no
    // character.
    std::unique_ptr<DicFrm> window = open(m_world->settings.filePath(), true);
    QWidget *character = agentCharacter(window->Pat)->characterWindow();
    const QRect classic = character->geometry();
    // Taken before zooming, because the window may move while it grows; the offset below is
    // measured from its corner after zooming.
    const QPoint corner = window->geometry().topLeft();
    press(*window, Qt::Key_Equal, 10);
    // Twice as far from the window's corner as before, as the window's own
    // controls are, so no nearer its entry; larger, as far as the screen allows.
    const QRect zoomed = character->geometry();
    QCOMPARE(zoomed.topLeft() - window->geometry().topLeft(), (classic.topLeft() - corner) * 2);
    QVERIFY(zoomed.width() > classic.width() && zoomed.height() > classic.height());
    QVERIFY(window->screen()->availableGeometry().contains(zoomed));
    // Started again at this size, it stands there at once; at 100%, where it always stood.
    window.reset();
    window = open(m_world->settings.filePath(), true);
    character = agentCharacter(window->Pat)->characterWindow();
    QCOMPARE(character->geometry(), zoomed);
    press(*window, Qt::Key_0);
    // Ctrl+0 puts the character back on its classic rectangle, position included.
    QCOMPARE(character->geometry(), classic);
    QVERIFY(m_world->messages.boxes.isEmpty());
}

QTEST_MAIN(tst_DicFrmZoom)
#include "tst_dicfrmzoom.moc"
