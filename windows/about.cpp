/*
 * Builds the About dialog by hand at fixed pixel positions: a sunken frame holds labels in classic
 * fonts and colours, and a default Thanks button accepts the dialog. The dialog is
 * application-modal and has no parent. Each time it is shown, showEvent centres it over the owner
 * window's frame when an owner was given.
 */
#include "windows/about.h"

#include "windows/CentredPlacement.h"
#include "windows/ClassicFonts.h"
#include "windows/ClassicLabel.h"
#include "windows/ClassicPalette.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace velmora::windows {

about::about(QWidget *owner)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(tr("About Dictionary"));
    setAccessibleName(windowTitle());
    setFixedSize(441, 180);
    setWindowModality(Qt::ApplicationModal);
    setFont(ClassicFonts::msSansSerif());
    // Its fixed text colours were chosen for the light classic background,
    // which a desktop theme has no colour for: the window keeps it, and every
    // control in it takes text and background from the same palette.
    setPalette(ClassicPalette::light());

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(2, -3, 437, 180);

    const QColor grey(0x40, 0x40, 0x40);
    const QColor blue(0x00, 0x00, 0xC0);
    // Read after setPalette, so this is the light palette's button text colour, not the desktop
    // theme's.
    const QColor black = palette().color(QPalette::ButtonText);
    const QFont title = ClassicFonts::timesNewRoman(21, true);
    const QFont company = ClassicFonts::timesNewRoman(16, true);
    const QString companyName = QStringLiteral("Velmora Software Cooperative");

    // Created back to front: later labels are drawn over earlier ones.
    addClassicLabel(frame, "Label6", companyName, { 10, 73, 0, 0 }, company, black);
    // Label2 repeats this text one pixel up and left in orange, drawn over it, so this black copy
    // shows as a shadow.
    addClassicLabel(frame, "Label1", QStringLiteral("Velmora"), { 7, 10, 0, 0 }, title, black);
    addClassicLabel(frame, "Label10", tr("E-mail : team@velmora.example.org"), { 10, 159, 0, 0 },
        ClassicFonts::tahoma(), blue);
    addClassicLabel(
        frame, "Label9", tr("Mobile : 00000 00000"), { 11, 127, 0, 0 }, ClassicFonts::tahoma(), grey);
    addClassicLabel(frame, "Label8", tr("Phone : 000-0000000, 000-0000001"), { 11, 111, 0, 0 },
        ClassicFonts::tahoma(), grey);
    // Same text as Label6 but one pixel higher and in orange-brown; the black Label6 underneath
    // shows as its shadow.
    addClassicLabel(frame, "Label7", companyName, { 10, 72, 0, 0 }, company, QColor(0xC0, 0x40, 0x00));
    addClassicLabel(frame, "Label5", QStringLiteral("1 Example Lane, Sampletown 000 000"), { 10, 95, 0, 0 },
        ClassicFonts::tahoma(), grey);
    addClassicLabel(frame, "Label3", tr("Developed by the Velmora developers"), { 8, 34, 0, 0 },
        ClassicFonts::tahoma(), grey);
    addClassicLabel(
        frame, "Label2", QStringLiteral("Velmora"), { 6, 9, 0, 0 }, title, QColor(0xFF, 0x80, 0x00));
    addClassicLabel(frame, "Label4", tr("Web : www.velmora.example.org"), { 10, 143, 0, 0 },
        ClassicFonts::tahoma(), blue);
    addClassicLabel(frame, "Label11", tr("Please do comment/suggest and make this perfact"), { 77, 55, 0, 0 },
        ClassicFonts::tahoma(true), grey);

    auto *thanks = new QPushButton(tr("Thanks"), frame);
    thanks->setObjectName(QStringLiteral("Command1"));
    thanks->setAccessibleName(thanks->text());
    thanks->setGeometry(349, 149, 80, 25);
    // As the default button, it is clicked when Enter is pressed in the dialog.
    thanks->setDefault(true);
    thanks->setFocus();
    connect(thanks, &QPushButton::clicked, this, &about::Command1_Click);
}

void about::Command1_Click()
{
    // Closes the dialog with an Accepted result.
    accept();
}

void about::showEvent(QShowEvent *event)
{
    // Runs before the base handler, so the position is set before the window appears; with no
    // owner it keeps the position it would otherwise get.
    if (m_owner)
        placeCentred(*this, m_owner->frameGeometry());
    QDialog::showEvent(event);
}

} // namespace velmora::windows
