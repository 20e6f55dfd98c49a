/*
 * Builds the fixed-size modal character chooser around a FileListBox and a CharacterChoice that
 * works on it. showModal asks the choice to load first, then shows the dialog, returns, or throws,
 * as the choice answers. Every way of closing passes through done, which runs the choice's unload
 * handler once before the dialog ends. Each time it is shown, the window places itself over its
 * owner, or over the screen when the owner is hidden.
 */
#include "windows/ChrFrm.h"

#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "windows/CentredPlacement.h"
#include "windows/ClassicFonts.h"
#include "windows/FileListBox.h"

#include <QLabel>
#include <QScreen>

namespace velmora::windows {

// File1 is declared before m_choice, so it is built first and the choice is handed a list that
// already exists.
ChrFrm::ChrFrm(agent::AgentContext context, std::function<QString()> windowsDirectory, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , File1(new FileListBox(this))
    , m_choice(context, *File1, std::move(windowsDirectory))
{
    setObjectName(QStringLiteral("ChrFrm"));
    setWindowTitle(tr("MS Agent Charactors."));
    setAccessibleName(windowTitle());
    setFixedSize(262, 110);
    setModal(true);
    setFont(ClassicFonts::msSansSerif());

    auto *caption = new QLabel(tr("Animation Charactors"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->move(5, 31);
    caption->adjustSize();

    auto *prompt = new QLabel(tr("Select Animation Charactor."), this);
    prompt->setObjectName(QStringLiteral("Label2"));
    prompt->setGeometry(5, 7, 150, 20);
    prompt->setAutoFillBackground(true);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(tr("Animation Charactors"));
    File1->setGeometry(2, 47, 257, 58);
    File1->raise();
    File1->setFocus();
}

void ChrFrm::showModal()
{
    switch (m_choice.Form_Load()) {
    case agent::CharacterChoice::Opening::Show:
        exec();
        // exec returns only after done has run Form_Unload.
        m_choice.reportSaveFailure();
        return;
    case agent::CharacterChoice::Opening::UnloadSelf:
        // done runs Form_Unload, so the choice has unloaded before the error reaches the caller.
        done(Rejected);
        throw Error(ErrorNumber::UnloadedWhileShown, tr("Object was unloaded"));
    case agent::CharacterChoice::Opening::ProgramEnded:
        return;
    }
}

void ChrFrm::done(int result)
{
    // The close box, Escape and the window's own unloading all end here; the
    // closing handler runs once.
    if (!m_unloaded) {
        // Set before the handler runs, so a done reached again while it runs does not repeat it.
        m_unloaded = true;
        m_choice.Form_Unload();
    }
    QDialog::done(result);
}

void ChrFrm::showEvent(QShowEvent *event)
{
    // Over the main window, or in the middle of the screen while the main
    // window is not shown yet (first run).
    QWidget *owner = parentWidget();
    const QRect area = owner && owner->isVisible() ? owner->frameGeometry() : screen()->availableGeometry();
    placeCentred(*this, area);
    QDialog::showEvent(event);
}

} // namespace velmora::windows
