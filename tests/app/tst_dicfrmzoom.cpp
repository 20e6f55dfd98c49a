#include "app/DicFrm.h"
#include "doubles/CharacterWorld.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

// The main window's text size, on a 1366×768 screen (CTest gives the
// offscreen platform that screen): the keys, the stored scale across a
// restart, the window kept on the screen.
class tst_DicFrmZoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void largestScaleFitsAndComesBackAfterARestart();
    void smallerAndClassicSizeRestoreTheLayoutExactly();
    void aScaleThatCannotBeStoredIsUsedAndSaidOnce();

private:
    std::unique_ptr<DicFrm> open(const QString &settingsPath);
    static void press(QWidget &window, Qt::Key key, int times = 1);
    static QList<QRect> controlGeometries(const QWidget &window);

    std::unique_ptr<CharacterWorld> m_world;
    QTemporaryDir m_dir;
};

void tst_DicFrmZoom::init()
{
    m_world = std::make_unique<CharacterWorld>();
    m_world->store("Name", "oolo.vchar");
}

void tst_DicFrmZoom::cleanup()
{
    m_world.reset();
}

std::unique_ptr<DicFrm> tst_DicFrmZoom::open(const QString &settingsPath)
{
    DicFrm::Services services;
    services.dictionaryPath = m_dir.filePath("none.dic"); // never loaded: no Form_Load
    services.windowsDirectory = m_world->windowsDir.path();
    services.settingsPath = settingsPath;
    services.messages = &m_world->messages;
    services.programEnd = &m_world->programEnd;
    services.clock = &m_world->clock;
    services.silent = true;
    auto window = std::make_unique<DicFrm>(services);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("the window never became active");
    return window;
}

void tst_DicFrmZoom::press(QWidget &window, Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(&window, key, Qt::ControlModifier);
}

QList<QRect> tst_DicFrmZoom::controlGeometries(const QWidget &window)
{
    QList<QRect> boxes;
    for (const char *name :
        { "List1", "Text1", "WMeaning", "WType", "WExample", "Command3", "Label2", "Label7" })
        boxes.append(window.findChild<QWidget *>(QLatin1String(name))->geometry());
    return boxes;
}

void tst_DicFrmZoom::largestScaleFitsAndComesBackAfterARestart()
{
    const std::unique_ptr<DicFrm> classic = open(m_dir.filePath("classic.ini"));
    const std::unique_ptr<DicFrm> window = open(m_world->settings.filePath());
    QCOMPARE(window->size(), classic->size());
    // Placed where doubling it would reach past the screen's corner.
    window->move(800, 400);
    press(*window, Qt::Key_Equal, 10);
    const QRect screen = window->screen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1366, 768));
    QCOMPARE(window->size(), classic->size() * 2);
    QVERIFY2(screen.contains(window->frameGeometry()),
        qPrintable(QString("%1,%2").arg(window->x()).arg(window->y())));
    QList<QRect> doubled;
    for (const QRect &box : controlGeometries(*classic))
        doubled.append(QRect(box.topLeft() * 2, box.size() * 2));
    QCOMPARE(controlGeometries(*window), doubled);
    QCOMPARE(window->findChild<QLabel *>("Label1")->font().pixelSize(),
        classic->findChild<QLabel *>("Label1")->font().pixelSize() * 2);

    // Another start reads the same file: same size, the character choice untouched.
    const std::unique_ptr<DicFrm> restarted = open(m_world->settings.filePath());
    QCOMPARE(restarted->size(), window->size());
    QCOMPARE(controlGeometries(*restarted), doubled);
    QCOMPARE(m_world->stored("Name"), "oolo.vchar");
    QVERIFY(m_world->messages.boxes.isEmpty());
}

void tst_DicFrmZoom::smallerAndClassicSizeRestoreTheLayoutExactly()
{
    const std::unique_ptr<DicFrm> window = open(m_world->settings.filePath());
    const QSize classicSize = window->size();
    const QList<QRect> classic = controlGeometries(*window);
    const int classicFont = window->findChild<QListView *>("List1")->font().pixelSize();
    press(*window, Qt::Key_Minus); // already the smallest
    QCOMPARE(window->size(), classicSize);
    // From the search box too, which keeps its text.
    auto *search = window->findChild<QLineEdit *>("Text1");
    search->setFocus();
    press(*search, Qt::Key_Plus, 3);
    QCOMPARE(search->text(), QString());
    const QSize larger = window->size();
    QVERIFY(larger.width() > classicSize.width() && larger.height() > classicSize.height());
    press(*window, Qt::Key_Minus);
    QVERIFY(window->width() < larger.width() && window->width() > classicSize.width());
    press(*window, Qt::Key_0);
    QCOMPARE(window->size(), classicSize);
    QCOMPARE(controlGeometries(*window), classic);
    QCOMPARE(window->findChild<QListView *>("List1")->font().pixelSize(), classicFont);
    QCOMPARE(open(m_world->settings.filePath())->size(), classicSize);
}

void tst_DicFrmZoom::aScaleThatCannotBeStoredIsUsedAndSaidOnce()
{
    // The settings folder is a file: no write can succeed, not even as root.
    QFile blocker(m_dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::unique_ptr<DicFrm> window = open(m_dir.filePath("blocker/settings.ini"));
    const QSize classicSize = window->size();
    press(*window, Qt::Key_Equal, 2);
    QVERIFY(window->width() > classicSize.width());
    QCOMPARE(m_world->messages.boxes.size(), 1);
    QVERIFY2(m_world->messages.boxes.first().text.contains("blocker"),
        qPrintable(m_world->messages.boxes.first().text));
}

QTEST_MAIN(tst_DicFrmZoom)
#include "tst_dicfrmzoom.moc"
