#include "app/SayInHindi.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace velmora::app {

SayInHindi::SayInHindi(QWidget &window, QMenu &menu, MessageSink &messages, QString devanagariPath,
    const dictionary::DictionaryLines &lines, Hooks hooks)
    : QObject(&window)
    , m_messages(messages)
    , m_path(std::move(devanagariPath))
    , m_lines(lines)
    , m_hooks(std::move(hooks))
{
    m_action = new QAction(tr("Say it in Hindi"), this);
    m_action->setObjectName(QStringLiteral("MSayInHindi"));
    // Ctrl+H: the search box binds no Ctrl+H of its own on Linux (it would
    // be Backspace only under the macOS key scheme), so the shortcut works
    // wherever the focus is in the main window.
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    m_action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(m_action);
    // Right below the copy item, the menu's first.
    const QList<QAction *> items = menu.actions();
    menu.insertAction(items.size() > 1 ? items.at(1) : nullptr, m_action);

    // Chosen through the accessibility interface, an item is triggered
    // without the menu closing itself.
    connect(m_action, &QAction::triggered, &menu, &QWidget::close);
    connect(m_action, &QAction::triggered, this, &SayInHindi::saySelected);
    // The menu shows the item disabled when there is nothing to say it from.
    connect(&menu, &QMenu::aboutToShow, this, [this] { meanings(); });
}

const dictionary::DevanagariMeanings &SayInHindi::meanings()
{
    if (!m_meanings) {
        m_meanings = dictionary::DevanagariMeanings::read(m_path, m_lines);
        if (m_meanings->status() != dictionary::DevanagariMeanings::Status::Loaded) {
            m_action->setEnabled(false);
            m_action->setToolTip(m_meanings->problem());
        }
    }
    return *m_meanings;
}

QString SayInHindi::meaningOf(int line)
{
    return meanings().meaningAt(line);
}

void SayInHindi::saySelected()
{
    const bool known = m_meanings.has_value();
    const dictionary::DevanagariMeanings &all = meanings();
    if (all.status() != dictionary::DevanagariMeanings::Status::Loaded) {
        if (!known)
            m_messages.show(all.problem());
        return;
    }
    // An entry without a Devanagari first sense is said to have none, by
    // the character's handler: nothing else is ever read out in its place.
    m_hooks.say(dictionary::DevanagariMeanings::firstSense(all.meaningAt(m_hooks.selectedLine())),
        dictionary::DevanagariMeanings::firstSense(m_hooks.romanMeaning()));
}

} // namespace velmora::app
