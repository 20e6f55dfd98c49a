/*
 * Builds the two My words actions, puts both in the given menu, and routes their triggers to
 * addSelected and openList. addSelected takes the entry from the selected hook, stores it, reports
 * a failure through the message sink and refreshes an open list window. openList makes that window
 * once, lets it take the main window's scale through follow, and reuses it until it is closed.
 */
#include "app/MyWordsActions.h"

#include "base/ErrorBlock.h"
#include "windows/Logging.h"
#include "windows/MyWordsWindow.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace velmora::app {

MyWordsActions::MyWordsActions(
    QWidget &window, QMenu &menu, MessageSink &messages, const QString &listPath, Hooks hooks)
    : QObject(&window)
    , m_window(window)
    , m_messages(messages)
    , m_store(listPath)
    , m_hooks(std::move(hooks))
{
    m_add = new QAction(tr("Add to My words"), this);
    m_add->setObjectName(QStringLiteral("MAddMyWords"));
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The shortcut works wherever the focus is in the main window, with the
    // menu closed; the menu only shows it.
    m_add->setShortcutContext(Qt::WindowShortcut);
    m_open = new QAction(tr("My words…"), this);
    m_open->setObjectName(QStringLiteral("MMyWords"));
    menu.addAction(m_add);
    menu.addAction(m_open);
    // An action held only by a closed menu has no live shortcut; held by the window too, Ctrl+D
    // works there.
    window.addAction(m_add);

    // Chosen through the accessibility interface, an item is triggered
    // without the menu closing itself.
    connect(m_add, &QAction::triggered, &menu, &QWidget::close);
    connect(m_open, &QAction::triggered, &menu, &QWidget::close);
    connect(m_add, &QAction::triggered, this, &MyWordsActions::addSelected);
    connect(m_open, &QAction::triggered, this, &MyWordsActions::openList);
}

MyWordsActions::~MyWordsActions() = default;

void MyWordsActions::addSelected()
{
    const std::optional<agent::MyWord> word = m_hooks.selected();
    // Nothing selected, or an English word that is blank after trimming, adds nothing.
    if (!word || word->english.trimmed().isEmpty())
        return;
    ErrorBlock keep([&](const Error &e) {
        qCWarning(windows::lcWindows, "\"%s\" is not added to My words: %s", qUtf8Printable(word->english),
            qUtf8Printable(e.description()));
        m_messages.show(tr("\u201C%1\u201D could not be added to My words; the list is as it was.\n\n%2.")
                            .arg(word->english, e.description()));
        return ErrorBlock::EndHandler;
    });
    keep.step([&] { m_store.add(*word); });
    if (m_listWindow)
        m_listWindow->reload();
}

void MyWordsActions::openList()
{
    if (!m_listWindow) {
        m_listWindow = new windows::MyWordsWindow(m_store, m_messages, m_hooks.showWord, &m_window);
        // Deleted on close, after which the QPointer reads null and the next openList makes a
        // fresh window.
        m_listWindow->setAttribute(Qt::WA_DeleteOnClose);
        if (m_hooks.follow)
            m_hooks.follow(m_listWindow);
    } else {
        m_listWindow->reload();
    }
    m_listWindow->show();
    m_listWindow->raise();
    m_listWindow->activateWindow();
}

} // namespace velmora::app
