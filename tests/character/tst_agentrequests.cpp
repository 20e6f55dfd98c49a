#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "charfile/CharacterFileParser.h"
#include "doubles/FailureOf.h"
#include "doubles/HeldFrameDrawing.h"
#include "support/AgentControlFixture.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using velmora::character::AgentCharacter;
namespace ErrorNumber = velmora::ErrorNumber;
using namespace std::chrono_literals;

using Request = std::function<void(AgentCharacter &)>;
Q_DECLARE_METATYPE(Request)

// What a loaded character does with the requests it is given: the queue of
// animations, showing and hiding, its window's place on the screen, and the
// drawing of its frames off the GUI thread.
class tst_AgentRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void invalidArgumentsFailBeforeAnythingQueues_data();
    void invalidArgumentsFailBeforeAnythingQueues();
    void requestsPlayInOrder();
    void stopEndsRunningAndQueued();
    void hideWaitsForTheAnimationBefore();
    void showAndHideOnlyWhenNeeded();
    void windowAppearsOnTheEventLoop();
    void gestureAtPicksTheSide_data();
    void gestureAtPicksTheSide();
    void placedWholeInsideTheScreen_data();
    void placedWholeInsideTheScreen();
    void draggingMovesTheCharacter();
    void idleCharacterStaysStill();
    void framesAreDrawnOnlyOnceShown();
    void slowFirstFrameHoldsOnlyTheCharacter();
    void unloadWhileDrawingIsSafe();

private:
    AgentControlFixture f;
};

void tst_AgentRequests::invalidArgumentsFailBeforeAnythingQueues_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("playing");
    QTest::newRow("Speak nothing") << Request([](AgentCharacter &pat) { pat.Speak(""); })
                                   << qint32(ErrorNumber::InvalidArgument) << "";
    QTest::newRow("SpeakIn nothing to say")
        << Request([](AgentCharacter &pat) { pat.SpeakIn("hi", "", "paani"); })
        << qint32(ErrorNumber::InvalidArgument) << "";
    QTest::newRow("SpeakIn no language")
        << Request([](AgentCharacter &pat) { pat.SpeakIn("", "water", "water"); })
        << qint32(ErrorNumber::InvalidArgument) << "";
    QTest::newRow("Play an animation it lacks") << Request([](AgentCharacter &pat) { pat.Play("Dance"); })
                                                << qint32(ErrorNumber::UnknownAnimation) << "";
    QTest::newRow("Play no name") << Request([](AgentCharacter &pat) { pat.Play(""); })
                                  << qint32(ErrorNumber::UnknownAnimation) << "";
    // Names ignore letter case; the character's own spelling is reported.
    QTest::newRow("Play in another letter case")
        << Request([](AgentCharacter &pat) { pat.Play("greet"); }) << qint32(0) << "Greet";
}

void tst_AgentRequests::invalidArgumentsFailBeforeAnythingQueues()
{
    QFETCH(Request, request);
    QFETCH(qint32, number);
    QFETCH(QString, playing);
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QCOMPARE(failureOf([&] { request(*pat); }), number);
    QCOMPARE(pat->currentAnimation(), playing);
    QVERIFY(pat->queuedAnimations().isEmpty());
    QVERIFY(!pat->isBalloonShown());
}

void tst_AgentRequests::requestsPlayInOrder()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QSignalSpy started(pat.get(), &AgentCharacter::animationStarted);
    QSignalSpy finished(pat.get(), &AgentCharacter::animationFinished);
    pat->Show();
    pat->Play("Greet");
    pat->Play("Wave");
    // Calls return at once: the first request runs, the others wait.
    QCOMPARE(pat->currentAnimation(), "Showing");
    QCOMPARE(pat->queuedAnimations(), QStringList({ "Greet", "Wave" }));
    QVERIFY(pat->isShown());

    // Each of the three has two frames of 20 ms, and each starts as the one before ends.
    QVERIFY(f.clock->advanceUntil([&] { return finished.size() == 3; }, 5000));
    QCOMPARE(f.clock->now(), 120ms);
    const auto names = [](const QSignalSpy &spy) {
        QStringList list;
        for (const QList<QVariant> &call : spy)
            list << call.at(0).toString();
        return list;
    };
    QCOMPARE(names(started), QStringList({ "Showing", "Greet", "Wave" }));
    QCOMPARE(names(finished), QStringList({ "Showing", "Greet", "Wave" }));
    QCOMPARE(pat->currentAnimation(), QString());
}

void tst_AgentRequests::stopEndsRunningAndQueued()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QSignalSpy finished(pat.get(), &AgentCharacter::animationFinished);
    pat->Show();
    pat->Play("Greet");
    pat->Play("Wave");
    pat->Stop();
    QCOMPARE(pat->currentAnimation(), QString());
    QVERIFY(pat->queuedAnimations().isEmpty());
    QVERIFY(pat->isShown()); // Stop ends the showing animation, not the showing

    pat->Play("DoMagic2");
    QCOMPARE(pat->currentAnimation(), "DoMagic2"); // starts at once
    f.clock->advance(5000);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), "DoMagic2");
}

void tst_AgentRequests::hideWaitsForTheAnimationBefore()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QSignalSpy finished(pat.get(), &AgentCharacter::animationFinished);
    pat->Show();
    QVERIFY(f.clock->advanceUntil([&] { return finished.size() == 1; }, 5000));
    pat->Stop();
    pat->Play("Wave");
    pat->Hide();
    QCOMPARE(pat->queuedAnimations(), QStringList({ "Hiding" }));
    QVERIFY(pat->isShown());
    QVERIFY(f.clock->advanceUntil([&] { return finished.size() == 3; }, 5000));
    QCOMPARE(finished.at(1).at(0).toString(), "Wave");
    QCOMPARE(finished.at(2).at(0).toString(), "Hiding");
    QVERIFY(!pat->isShown());
    QVERIFY(!pat->characterWindow()->isVisible());
}

void tst_AgentRequests::showAndHideOnlyWhenNeeded()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QSignalSpy started(pat.get(), &AgentCharacter::animationStarted);
    pat->Hide(); // already hidden: nothing to play
    QCOMPARE(started.size(), 0);
    QVERIFY(!pat->isShown());
    pat->Show();
    QVERIFY(f.clock->advanceUntil([&] { return pat->currentAnimation().isEmpty(); }, 5000));
    pat->Show(); // already shown
    QCOMPARE(started.size(), 1);
    QVERIFY(pat->isShown());
}

void tst_AgentRequests::windowAppearsOnTheEventLoop()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QWidget *window = pat->characterWindow();
    pat->Show();
    QVERIFY(pat->isShown());
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(window->isVisible());

    // Hidden again before its window could appear: it goes, and stays gone.
    pat->Hide();
    QVERIFY(f.clock->advanceUntil([&] { return !pat->isShown(); }, 5000));
    pat->Show();
    pat->Stop();
    pat->Hide();
    QVERIFY(pat->isShown());
    QVERIFY(f.clock->advanceUntil([&] { return !pat->isShown(); }, 5000));
    QCoreApplication::processEvents(); // where the window would have appeared
    QVERIFY(!window->isVisible());
}

void tst_AgentRequests::gestureAtPicksTheSide_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("animation");
    // The test character is 100 x 120 at 500, 300: its middle is 550, 360.
    QTest::newRow("the main window's corner") << QPoint(1, 2) << "GestureLeft";
    QTest::newRow("left, a little below") << QPoint(300, 400) << "GestureLeft";
    QTest::newRow("right") << QPoint(1200, 360) << "GestureRight";
    QTest::newRow("above") << QPoint(540, 0) << "GestureUp";
    QTest::newRow("below") << QPoint(560, 790) << "GestureDown";
}

void tst_AgentRequests::gestureAtPicksTheSide()
{
    QFETCH(QPoint, point);
    QFETCH(QString, animation);
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    pat->setLeft(500);
    pat->setTop(300);
    pat->GestureAt(point.x(), point.y());
    QCOMPARE(pat->currentAnimation(), animation);
}

void tst_AgentRequests::placedWholeInsideTheScreen_data()
{
    // Where the character is asked to go, from the available area's top-left
    // corner, and where it goes; testy is 100 x 120.
    QTest::addColumn<QPoint>("asked");
    QTest::addColumn<QPoint>("expected");
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const QPoint farthest(area.width() - 100, area.height() - 120);
    QTest::newRow("fits: stays") << QPoint(210, 50) << QPoint(210, 50);
    QTest::newRow("touching the bottom right corner: stays") << farthest << farthest;
    QTest::newRow("past the right edge") << QPoint(area.width() - 40, 50) << QPoint(farthest.x(), 50);
    QTest::newRow("past the bottom") << QPoint(10, area.height() - 1) << QPoint(10, farthest.y());
    QTest::newRow("above and left of the screen") << QPoint(-30, -500) << QPoint(0, 0);
}

void tst_AgentRequests::placedWholeInsideTheScreen()
{
    QFETCH(QPoint, asked);
    QFETCH(QPoint, expected);
    const QPoint origin = QApplication::primaryScreen()->availableGeometry().topLeft();
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    pat->setLeft(origin.x() + asked.x());
    pat->setTop(origin.y() + asked.y());
    QCOMPARE(QPoint(pat->left(), pat->top()), origin + expected);
    QCOMPARE(pat->characterWindow()->pos(), origin + expected);
}

void tst_AgentRequests::draggingMovesTheCharacter()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    pat->setLeft(200);
    pat->setTop(150);
    pat->Show();
    QWidget *window = pat->characterWindow();
    QTRY_VERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window)); // until shown: the mouse needs the window on the screen
    QCOMPARE(window->pos(), QPoint(200, 150));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 60));
    QTest::mouseMove(window, QPoint(80, 100));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(80, 100));
    QTRY_COMPARE(window->pos(), QPoint(230, 190));
    QCOMPARE(pat->left(), 230);
    QCOMPARE(pat->top(), 190);
}

void tst_AgentRequests::idleCharacterStaysStill()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QSignalSpy finished(pat.get(), &AgentCharacter::animationFinished);
    pat->Show();
    QVERIFY(f.clock->advanceUntil([&] { return !finished.isEmpty(); }, 5000));
    const int rest = pat->currentDrawing();
    QSignalSpy drawings(pat.get(), &AgentCharacter::drawingChanged);
    QSignalSpy started(pat.get(), &AgentCharacter::animationStarted);
    // Blinks come seconds apart; nothing else redraws an idle character.
    f.clock->advance(3000);
    QCOMPARE(drawings.size(), 0);
    // It does blink, within ten seconds, and is back at rest after; a
    // blink is no request, so it is not reported as one.
    QVERIFY(f.clock->advanceUntil([&] { return !drawings.isEmpty(); }, 7000));
    f.clock->advance(1000);
    QCOMPARE(pat->currentDrawing(), rest);
    QCOMPARE(started.size(), 0);
    QCOMPARE(finished.size(), 1);
}

void tst_AgentRequests::framesAreDrawnOnlyOnceShown()
{
    const int drawings = int(
        velmora::charfile::CharacterFileParser::parse(testCharacterFile(), "testy.vchar").drawings.size());
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    // Loading draws the rest pose only, and a hidden character draws nothing more.
    f.clock->advance(0); // the rest pose is drawn on the pool while no time passes
    QCOMPARE(pat->drawnFrames(), 1);
    f.clock->advance(10000);
    QCOMPARE(pat->drawnFrames(), 1);

    QSignalSpy finished(pat.get(), &AgentCharacter::animationFinished);
    pat->Show();
    QVERIFY(f.clock->advanceUntil([&] { return !finished.isEmpty(); }, 5000));
    QVERIFY(pat->drawnFrames() < drawings);
    // Idle, it draws the others ahead, off the GUI thread: one turn of the
    // event loop (of the clock here) sets them all going.
    f.clock->advance(0);
    QCOMPARE(pat->drawnFrames(), drawings);
    f.clock->advance(10000);
    QCOMPARE(pat->drawnFrames(), drawings);
}

void tst_AgentRequests::slowFirstFrameHoldsOnlyTheCharacter()
{
    // While the first frame takes long to draw, the event loop goes on, the
    // requests queue as ever, and the character appears once it is ready.
    const auto held = HeldFrameDrawing::make();
    f.control->setFrameDrawing(HeldFrameDrawing::drawing(held));
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QCOMPARE(pat->drawnFrames(), 0);
    QSignalSpy finished(pat.get(), &AgentCharacter::animationFinished);
    QSignalSpy drawings(pat.get(), &AgentCharacter::drawingChanged);
    pat->Show();
    pat->Play("Greet");
    QVERIFY(pat->isShown());
    QCOMPARE(pat->currentAnimation(), "Showing");
    QCOMPARE(pat->queuedAnimations(), QStringList({ "Greet" }));

    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    timer.start();
    QTRY_VERIFY(held->started >= 1);
    QTRY_VERIFY(ticks >= 10);
    // Not on screen without its picture, and Showing waits for it.
    QVERIFY(!pat->characterWindow()->isVisible());
    QCOMPARE(pat->currentAnimation(), "Showing");
    QCOMPARE(drawings.size(), 0);
    QCOMPARE(finished.size(), 0);

    held->release();
    QTRY_VERIFY(pat->characterWindow()->isVisible());
    QVERIFY(pat->drawnFrames() >= 1);
    QVERIFY(f.clock->advanceUntil([&] { return finished.size() == 2; }, 5000));
    QCOMPARE(finished.at(0).at(0).toString(), "Showing");
    QCOMPARE(finished.at(1).at(0).toString(), "Greet");
    QVERIFY(held->offTheHomeThread);
}

void tst_AgentRequests::unloadWhileDrawingIsSafe()
{
    const auto held = HeldFrameDrawing::make();
    f.control->setFrameDrawing(HeldFrameDrawing::drawing(held));
    std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    pat->Show();
    QTRY_VERIFY(held->started >= 1);
    f.control->Unload("Pat");
    QVERIFY(!pat->isLoaded());
    // The drawing ends on its thread and its picture goes to nobody.
    held->release();
    ManualClock::settleThreadsAndEvents();
    QCOMPARE(pat->drawnFrames(), 0);
    QCOMPARE(held->started.load(), 1);
    pat.reset();

    // Unloaded, then dropped for good, while drawing ahead: the drawing ends
    // without reading the clock (every reading would move it on a millisecond),
    // so the clock may go with the control.
    held->holdAgain();
    f.loadTesty()->Show();
    QTRY_VERIFY(held->started >= 2);
    f.clock->setStepPerRead(1);
    f.control.reset();
    const auto droppedAt = f.clock->now();
    held->release();
    ManualClock::settleThreadsAndEvents();
    QCOMPARE(f.clock->now(), droppedAt + 1ms);
    QCOMPARE(held->started.load(), 2);
}

QTEST_MAIN(tst_AgentRequests)
#include "tst_agentrequests.moc"
