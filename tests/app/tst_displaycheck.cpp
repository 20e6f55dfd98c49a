/*
 * Tests three string checks in DisplayCheck. The first is whether the requested Qt platform, or
 * any entry of a platform list, can find what it needs given the DISPLAY and WAYLAND_DISPLAY
 * values. The second is which platform to prefer when both are set. The third is how Qt's plugin
 * failure text becomes one line that ends with an xvfb-run command. Every environment value comes
 * in as an argument, so no row touches the real environment.
 */
#include "app/DisplayCheck.h"

#include <QTest>

using namespace velmora;
namespace DisplayCheck = velmora::app::DisplayCheck;

class tst_DisplayCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingDisplay_data();
    void missingDisplay();
    void platformFailedKeepsQtsFirstSentence();
    void preferredPlatform_data();
    void preferredPlatform();
};

void tst_DisplayCheck::missingDisplay_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("missing");
    // An empty platform is no QT_QPA_PLATFORM choice, so with neither DISPLAY nor WAYLAND_DISPLAY
    // set the default has nothing to open.
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << "" << true;
    QTest::newRow("X11 display") << ""
                                 << ":0"
                                 << "" << false;
    QTest::newRow("Wayland display") << ""
                                     << ""
                                     << "wayland-0" << false;
    // offscreen, minimal and vnc draw without a display server, so empty DISPLAY and
    // WAYLAND_DISPLAY values are fine for them.
    QTest::newRow("offscreen needs none") << "offscreen"
                                          << ""
                                          << "" << false;
    QTest::newRow("minimal needs none") << "minimal"
                                        << ""
                                        << "" << false;
    // Text after the colon is the platform's options; vnc must still be recognised with them
    // attached.
    QTest::newRow("vnc with options needs none") << "vnc:size=800x600"
                                                 << ""
                                                 << "" << false;
    // Each platform needs its own variable. xcb with only WAYLAND_DISPLAY, or wayland with only
    // DISPLAY in the row below, still counts as missing.
    QTest::newRow("xcb without DISPLAY") << "xcb"
                                         << ""
                                         << "wayland-0" << true;
    QTest::newRow("xcb with DISPLAY") << "xcb"
                                      << ":1"
                                      << "" << false;
    QTest::newRow("wayland without WAYLAND_DISPLAY") << "wayland"
                                                     << ":0"
                                                     << "" << true;
    QTest::newRow("wayland-egl with WAYLAND_DISPLAY") << "wayland-egl"
                                                      << ""
                                                      << "wayland-1" << false;
    // A semicolon list needs only one entry that can start. Here wayland lacks WAYLAND_DISPLAY,
    // but xcb has :0.
    QTest::newRow("list: the second can start") << "wayland;xcb"
                                                << ":0"
                                                << "" << false;
    QTest::newRow("list: none can start") << "wayland;xcb"
                                          << ""
                                          << "" << true;
    QTest::newRow("list with a fallback that needs none") << "xcb;offscreen"
                                                          << ""
                                                          << "" << false;
    // Surrounding blanks and capitals are ignored: " XCB " is read as xcb, which :0 satisfies.
    QTest::newRow("letter case and blanks") << " XCB "
                                            << ":0"
                                            << "" << false;
    QTest::newRow("blank platform is the default") << "  "
                                                   << ""
                                                   << "" << true;
}

void tst_DisplayCheck::missingDisplay()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, missing);
    // The last argument is the program path the message must end with; an empty optional means
    // nothing is missing.
    const auto message = DisplayCheck::missingDisplay(platform, display, wayland, "bin/velmora");
    QCOMPARE(message.has_value(), missing);
    if (message) {
        // One line that says what is missing and how to start the program anyway.
        QVERIFY(!message->contains('\n'));
        QVERIFY2(message->contains("DISPLAY"), qPrintable(*message));
        // The suggested command runs the given path inside xvfb-run with a 1024 × 768 screen at 24
        // bits per pixel.
        QVERIFY2(message->endsWith("xvfb-run -s '-screen 0 1024x768x24' bin/velmora"), qPrintable(*message));
    }
}

void tst_DisplayCheck::platformFailedKeepsQtsFirstSentence()
{
    // Qt's first sentence, without its full stop, goes in parentheses after the program name. The
    // reinstall advice and the plugin list after it are dropped.
    const QString line = DisplayCheck::platformFailed(
        "This application failed to start because no Qt platform plugin could be initialized. Reinstalling "
        "the application may fix this problem.\n\nAvailable platform plugins are: xcb.",
        "velmora");
    QCOMPARE(line,
        "velmora: the window cannot open (This application failed to start because no Qt platform plugin "
        "could "
        "be initialized); start it from a desktop session, or inside a virtual screen: xvfb-run -s '-screen "
        "0 "
        "1024x768x24' velmora");
}

void tst_DisplayCheck::preferredPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("preferred");
    // With DISPLAY and WAYLAND_DISPLAY both set and no choice made by the user, xcb is preferred.
    QTest::newRow("Wayland with XWayland: X11") << ""
                                                << ":0"
                                                << "wayland-0"
                                                << "xcb";
    QTest::newRow("blank choice is no choice") << "  "
                                               << ":0"
                                               << "wayland-0"
                                               << "xcb";
    // An empty result leaves the platform as it is. Any non-blank choice, single or a list, is
    // kept as given.
    QTest::newRow("the user's wayland stays") << "wayland"
                                              << ":0"
                                              << "wayland-0"
                                              << "";
    QTest::newRow("the user's list stays") << "wayland;xcb"
                                           << ":0"
                                           << "wayland-0"
                                           << "";
    // With only one display variable set there is nothing to choose, so the result is empty here
    // too.
    QTest::newRow("Wayland alone: Qt's choice") << ""
                                                << ""
                                                << "wayland-0"
                                                << "";
    QTest::newRow("X11 alone: Qt's choice") << ""
                                            << ":0"
                                            << ""
                                            << "";
}

void tst_DisplayCheck::preferredPlatform()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, preferred);
    QCOMPARE(DisplayCheck::preferredPlatform(platform, display, wayland), preferred);
}

// The functions take the environment values as arguments, so no QApplication is made.
QTEST_APPLESS_MAIN(tst_DisplayCheck)
#include "tst_displaycheck.moc"
