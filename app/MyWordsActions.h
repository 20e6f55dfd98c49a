#pragma once

#include "agent/MyWordsStore.h"
#include "base/MessageSink.h"
#include "windows/MyWordsWindow.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace velmora::app {

// The main window's way into My words: "Add to My words" (Ctrl+D, and in
// the list's popup menu below the copy item) keeps the selected entry, and
// "My words…" in the same menu opens the list. A word that could not be
// stored is said in one message box; the stored list stays as it was.
class MyWordsActions : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<std::optional<agent::MyWord>()> selected; // the entry on show, if any
        std::function<void(const QString &english)> showWord; // as `velmora WORD` does
        std::function<void(QWidget *)> follow; // the main window's text size
    };

    MyWordsActions(QWidget &window, QMenu &menu, MessageSink &messages, const QString &listPath, Hooks hooks);
    ~MyWordsActions() override;

    QAction *addAction() const { return m_add; }
    QAction *openAction() const { return m_open; }
    windows::MyWordsWindow *listWindow() const { return m_listWindow; }

    void addSelected();
    void openList();

private:
    QWidget &m_window;
    MessageSink &m_messages;
    agent::MyWordsStore m_store;
    Hooks m_hooks;
    QAction *m_add = nullptr;
    QAction *m_open = nullptr;
    QPointer<windows::MyWordsWindow> m_listWindow;
};

} // namespace velmora::app
