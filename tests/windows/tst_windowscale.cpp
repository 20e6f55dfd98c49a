/*
 * Checks WindowScale and ScaledLayout. WindowScale steps a window's size in percent between
 * Smallest and Largest, reads it from and writes it to a SettingsStore, finds the largest step
 * that fits a screen area and decides where the frame goes. ScaledLayout resizes the About window
 * by a factor, always starting from its classic layout. load takes an optional upper bound and
 * gives 100 when nothing usable is stored. setPercent stores the value at once and throws if
 * storing fails, yet keeps the new value in memory.
 */
#include "agent/SettingsStore.h"
#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "doubles/FailingSaveFile.h"
#include "windows/ScaledLayout.h"
#include "windows/WindowScale.h"
#include "windows/about.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using velmora::agent::SettingsStore;
using velmora::windows::ScaledLayout;
using velmora::windows::WindowScale;

class tst_WindowScale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepsClimbAndStopAtTheEnds();
    void storedValueIsReadWithinBounds_data();
    void storedValueIsReadWithinBounds();
    void keptAcrossARestartBesideTheCharacterChoice();
    void failedStoreThrowsAndKeepsTheNewScale();
    void largestFittingAndPlacement_data();
    void largestFittingAndPlacement();
    void otherWindowsScaleAndComeBack();

private:
    QTemporaryDir m_dir;
};

void tst_WindowScale::stepsClimbAndStopAtTheEnds()
{
    // Up from the smallest to the largest and back down, through the same steps.
    QList<int> up { WindowScale::Smallest };
    // The 50-entry cap ends the walk if a step ever failed to move, so the comparison fails
    // instead of looping forever.
    while (up.last() != WindowScale::Largest && up.size() < 50)
        up.append(WindowScale::larger(up.last()));
    QList<int> down { WindowScale::Largest };
    while (down.last() != WindowScale::Smallest && down.size() < 50)
        down.append(WindowScale::smaller(down.last()));
    std::reverse(down.begin(), down.end());
    QCOMPARE(up, down);
    QVERIFY(up.size() >= 4); // more than a jump to double
    QVERIFY(std::is_sorted(up.begin(), up.end()) && std::adjacent_find(up.begin(), up.end()) == up.end());
    QCOMPARE(WindowScale::larger(WindowScale::Largest), WindowScale::Largest);
    QCOMPARE(WindowScale::smaller(WindowScale::Smallest), WindowScale::Smallest);
    // From between two steps, one step either way; from outside the bounds, inside them.
    const int between = (up[2] + up[3]) / 2;
    QCOMPARE(WindowScale::larger(between), up[3]);
    QCOMPARE(WindowScale::smaller(between), up[2]);
    // 1000 is above Largest, so smaller gives the step just below Largest. -5 is below Smallest,
    // so larger gives the step just above it.
    QCOMPARE(WindowScale::smaller(1000), up[up.size() - 2]);
    QCOMPARE(WindowScale::larger(-5), up[1]);
}

void tst_WindowScale::storedValueIsReadWithinBounds_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("largest");
    QTest::addColumn<int>("expected");
    // Each row gives the text stored under Zoom, the bound passed to load and the percent
    // expected. Values above the bound are clamped to it; values that are too small or unreadable
    // give 100; a value between steps is kept as written.
    QTest::newRow("nothing stored") << QString() << 200 << 100;
    QTest::newRow("a step") << "150" << 200 << 150;
    QTest::newRow("edited by hand between steps, with spaces") << " 130 " << 200 << 130;
    QTest::newRow("too large") << "900" << 200 << 200;
    QTest::newRow("too small") << "20" << 200 << 100;
    QTest::newRow("not a number") << "big" << 200 << 100;
    QTest::newRow("larger than the screen allows") << "200" << 150 << 150;
}

void tst_WindowScale::storedValueIsReadWithinBounds()
{
    QFETCH(QString, stored);
    QFETCH(int, largest);
    QFETCH(int, expected);
    // Each row gets its own settings file, named after the row, so no row sees another row's
    // value.
    SettingsStore settings(m_dir.filePath(QTest::currentDataTag()));
    if (!stored.isNull())
        settings.write("Dic", "View", "Zoom", stored);
    WindowScale scale(settings);
    scale.load(largest);
    QCOMPARE(scale.percent(), expected);
}

void tst_WindowScale::keptAcrossARestartBesideTheCharacterChoice()
{
    const QString path = m_dir.filePath("restart.ini");
    {
        SettingsStore settings(path);
        // The character choice is written to the same file first, and storing the scale must keep
        // it.
        settings.write("Dic", "ChID", { { "Name", "oolo.vchar" }, { "LIndex", "1" } });
        WindowScale scale(settings);
        scale.setPercent(175);
    }
    SettingsStore settings(path);
    WindowScale scale(settings);
    scale.load();
    QCOMPARE(scale.percent(), 175);
    QCOMPARE(settings.read("Dic", "ChID", "Name", {}), "oolo.vchar");
    QCOMPARE(settings.read("Dic", "ChID", "LIndex", {}), "1");
}

void tst_WindowScale::failedStoreThrowsAndKeepsTheNewScale()
{
    SettingsStore settings(m_dir.filePath("full.ini"));
    settings.setSaveFileFactory([](const QString &path) {
        // Every save of this settings file fails as on a full disk.
        return std::make_unique<FailingSaveFile>(path, FailingSaveFile::Failure::FullDisk, 4);
    });
    WindowScale scale(settings);
    try {
        scale.setPercent(150);
        QFAIL("a store on a full disk was reported as done");
    } catch (const velmora::Error &e) {
        QCOMPARE(e.number(), velmora::ErrorNumber::PathFileAccess);
    }
    // The new percent stays in memory although storing it failed. A fresh load finds nothing
    // written and gives 100.
    QCOMPARE(scale.percent(), 150);
    scale.load();
    QCOMPARE(scale.percent(), 100);
}

void tst_WindowScale::largestFittingAndPlacement_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<int>("largest");
    // The main window's 511×326 inside, a 30 px title bar and 1 px borders.
    QTest::newRow("1366×768 laptop, panel at the top") << QRect(0, 27, 1366, 741) << QPoint(900, 500) << 200;
    // At 150% the frame is about 768×520, which fits 1024×600.
    QTest::newRow("1024×600 netbook") << QRect(0, 0, 1024, 600) << QPoint(0, 0) << 150;
    // At 150% the frame would be 520 px tall, over 480. At 125% it is about 641×439 and fits.
    QTest::newRow("800×480, a second screen to the right")
        << QRect(1366, 0, 800, 480) << QPoint(1900, 300) << 125;
    // Even at 100% the frame is 513×357, which does not fit 400×300. So 100 is returned, and
    // placement pins the top-left corner to the area's.
    QTest::newRow("smaller than the classic window") << QRect(0, 0, 400, 300) << QPoint(0, 0) << 100;
}

void tst_WindowScale::largestFittingAndPlacement()
{
    QFETCH(QRect, area);
    QFETCH(QPoint, corner);
    QFETCH(int, largest);
    const QSize client(511, 326);
    const QSize borders(2, 31);
    QCOMPARE(WindowScale::largestFitting(client, borders, area), largest);
    // The expected frame uses WindowScale's own rounding, so it matches the size placed is given.
    const QSize frame = WindowScale::scaled(client, largest) + borders;
    const QRect placed = WindowScale::placed(corner, frame, area);
    QCOMPARE(placed.size(), frame);
    if (largest > WindowScale::Smallest) // fits: wholly inside
        QVERIFY2(area.contains(placed), qPrintable(QString("%1,%2").arg(placed.x()).arg(placed.y())));
    else // too large: the title bar stays in reach
        QCOMPARE(placed.topLeft(), area.topLeft());
}

void tst_WindowScale::otherWindowsScaleAndComeBack()
{
    velmora::about window;
    const QSize classic = window.size();
    QWidget *frame = window.findChild<QWidget *>("Frame1");
    const QRect classicFrame = frame->geometry();
    ScaledLayout::apply(&window, 1.5);
    QCOMPARE(window.size(), WindowScale::scaled(classic, 150));
    // Minimum and maximum size are set equal, which fixes the window at its scaled size.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // Each edge is rounded on its own: a pixel either way.
    QVERIFY(std::abs(frame->width() - classicFrame.width() * 3 / 2) <= 1);
    QVERIFY(std::abs(frame->height() - classicFrame.height() * 3 / 2) <= 1);
    ScaledLayout::apply(&window, 2.0); // from the classic layout, not from 150%
    QCOMPARE(window.size(), classic * 2);
    ScaledLayout::apply(&window, 1.0);
    QCOMPARE(window.size(), classic);
    // Going back to 1.0 restores the frame's classic geometry exactly, with no rounding carried
    // over from 150% or 200%.
    QCOMPARE(frame->geometry(), classicFrame);
}

QTEST_MAIN(tst_WindowScale)
#include "tst_windowscale.moc"
