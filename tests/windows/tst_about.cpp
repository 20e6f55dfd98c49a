/*
 * Checks the About window under the Fusion style, both with the application's starting palette and
 * with a dark one from RenderedContrast. measure shows a fresh window, grabs its picture and, for
 * one named control, returns three things: the text colour from its palette, the colour found most
 * in its area, and whether that text colour is painted there. The label and button tests compare
 * these between palettes and against contrast ratios. The placement test opens About modally over
 * an owner window near the screen edges and reads its frame from a zero-delay timer that runs
 * inside exec. cleanup restores the light palette after each slot, so a dark palette never carries
 * into the next slot.
 */
#include "support/RenderedContrast.h"
#include "windows/about.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

using namespace velmora;
using velmora::windows::about;

class tst_About : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void labelsReadAsUnderTheLightPaletteUnderADarkOne_data();
    void labelsReadAsUnderTheLightPaletteUnderADarkOne();
    void backgroundAndButtonStayClassicUnderADarkPalette();
    void staysInsideTheScreenNearItsEdge_data();
    void staysInsideTheScreenNearItsEdge();

private:
    // One measurement: the control's text colour as its palette gives it, the colour found most in
    // its rendered area, and whether the text colour appears there at all.
    struct Seen {
        QColor text;
        QColor background;
        bool painted;
    };
    // Shows a new About window under `palette` and measures one control.
    Seen measure(const QPalette &palette, const char *name, QPalette::ColorRole textRole);

    // The palette the application has under Fusion, taken once in initTestCase and put back by
    // cleanup.
    QPalette m_light;
};

void tst_About::initTestCase()
{
    // The style is set before the palette is read, so the palette and the drawing both come from
    // Fusion and not from the host's default style.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    m_light = QApplication::palette();
}

void tst_About::cleanup()
{
    QApplication::setPalette(m_light);
}

tst_About::Seen tst_About::measure(const QPalette &palette, const char *name, QPalette::ColorRole textRole)
{
    // The palette is set for the whole application before the window is built.
    QApplication::setPalette(palette);
    about window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) // until shown: an event, not a length of time
        qFatal("the About window was not shown");
    // The picture is taken from the window's own rendering, not from the screen.
    const QImage picture = window.grab().toImage();
    auto *control = window.findChild<QWidget *>(QLatin1String(name));
    if (!control)
        qFatal("no control %s", name);
    const QColor text = control->palette().color(textRole);
    // Inside a button's edge: its outline is drawn in one colour, its face in a gradient.
    const int edge = qobject_cast<QPushButton *>(control) ? 3 : 0;
    // A button's area shrinks by 3 px on each side, so its outline does not count toward the
    // colour found most. For example, a 75×23 button is sampled as 69×17.
    const QRect place = RenderedContrast::placeIn(control).adjusted(edge, edge, -edge, -edge);
    return { text, RenderedContrast::dominantColour(picture, place),
        RenderedContrast::paints(picture, place, text) };
}

void tst_About::labelsReadAsUnderTheLightPaletteUnderADarkOne_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<double>("atLeast"); // WCAG AA for body text, where the colour is meant to be read
    QTest::newRow("Label3 credit, dark grey") << QByteArray("Label3") << 4.5;
    QTest::newRow("Label5 address, dark grey") << QByteArray("Label5") << 4.5;
    QTest::newRow("Label8 telephone, dark grey") << QByteArray("Label8") << 4.5;
    QTest::newRow("Label9 mobile, dark grey") << QByteArray("Label9") << 4.5;
    QTest::newRow("Label11 request, dark grey bold") << QByteArray("Label11") << 4.5;
    QTest::newRow("Label4 web site, blue") << QByteArray("Label4") << 4.5;
    QTest::newRow("Label10 e-mail, blue") << QByteArray("Label10") << 4.5;
    QTest::newRow("Label1 title shadow, button text") << QByteArray("Label1") << 4.5;
    QTest::newRow("Label6 company shadow, button text") << QByteArray("Label6") << 4.5;
    // Orange and brick red are drawn over their black shadows.
    QTest::newRow("Label2 title, orange") << QByteArray("Label2") << 0.0;
    QTest::newRow("Label7 company, brick red") << QByteArray("Label7") << 0.0;
}

void tst_About::labelsReadAsUnderTheLightPaletteUnderADarkOne()
{
    QFETCH(QByteArray, name);
    QFETCH(double, atLeast);
    const Seen light = measure(m_light, name, QPalette::WindowText);
    const Seen dark = measure(RenderedContrast::darkPalette(), name, QPalette::WindowText);
    QVERIFY2(light.painted, "the label's colour is not in the light picture");
    QVERIFY2(dark.painted, "the label's colour is not in the dark picture");
    const double lightRatio = RenderedContrast::ratio(light.text, light.background);
    const double darkRatio = RenderedContrast::ratio(dark.text, dark.background);
    qInfo("%s: %s on %s, %.2f:1 light; %s on %s, %.2f:1 dark", name.constData(),
        qPrintable(light.text.name()), qPrintable(light.background.name()), lightRatio,
        qPrintable(dark.text.name()), qPrintable(dark.background.name()), darkRatio);
    // The two ratios must agree within 0.05. This means a dark palette must not change how the
    // label's text stands against what is behind it.
    QVERIFY2(std::abs(lightRatio - darkRatio) < 0.05, "the label reads differently under a dark palette");
    QVERIFY2(darkRatio >= atLeast, qPrintable(QString("%1:1 is below %2:1").arg(darkRatio).arg(atLeast)));
}

void tst_About::backgroundAndButtonStayClassicUnderADarkPalette()
{
    const Seen background = measure(RenderedContrast::darkPalette(), "Frame1", QPalette::WindowText);
    // The background is read from the picture, not the palette, and must be exactly this colour
    // under the dark palette.
    QCOMPARE(background.background, QColor(0xD4, 0xD0, 0xC8));
    // A button's text takes the ButtonText role, so that role is measured here.
    const Seen thanks = measure(RenderedContrast::darkPalette(), "Command1", QPalette::ButtonText);
    QVERIFY(thanks.painted);
    const double ratio = RenderedContrast::ratio(thanks.text, thanks.background);
    qInfo("Thanks: %s on %s, %.2f:1", qPrintable(thanks.text.name()), qPrintable(thanks.background.name()),
        ratio);
    QVERIFY(ratio >= 4.5);
}

void tst_About::staysInsideTheScreenNearItsEdge_data()
{
    // Where the owner's top-left corner is, from a corner of the screen's available area.
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("fromBottomRight");
    QTest::newRow("owner in the middle") << QPoint(100, 100) << false;
    // Starting 300 px left of and 150 px above the bottom-right corner, the 511×326 owner
    // overhangs the area by 211 px on the right and 176 px at the bottom.
    QTest::newRow("owner past the bottom right edge") << QPoint(-300, -150) << true;
    // Starting 450 px left of the area's left edge, only 61 px of the 511 px owner lie inside.
    QTest::newRow("owner past the left edge") << QPoint(-450, 20) << false;
}

void tst_About::staysInsideTheScreenNearItsEdge()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, fromBottomRight);
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setFixedSize(511, 326);
    owner.move((fromBottomRight ? area.bottomRight() : area.topLeft()) + offset);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner)); // until shown, for its real place on the screen

    QRect shown;
    // exec blocks in its own event loop, so the check is queued first on a zero-delay timer. When
    // the timer fires, the dialog is the active modal widget: the timer records its frame and
    // accepts it, which ends exec.
    QTimer::singleShot(0, this, [&] {
        auto *window = qobject_cast<about *>(QApplication::activeModalWidget());
        QVERIFY(window);
        shown = window->frameGeometry();
        window->accept();
    });
    about window(&owner);
    window.exec();
    QVERIFY2(area.contains(shown),
        qPrintable(QString("About at %1,%2 %3x%4 in %5x%6")
                       .arg(shown.x())
                       .arg(shown.y())
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(area.width())
                       .arg(area.height())));
    // Where it fits it is centred over its owner.
    QRect centred = shown;
    // The centred rectangle keeps the shown size. Only where it fits in the area must the dialog
    // sit exactly there; near an edge, any place inside the area passes.
    centred.moveCenter(owner.frameGeometry().center());
    if (area.contains(centred))
        QCOMPARE(shown, centred);
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
