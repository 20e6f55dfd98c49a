#pragma once

#include "agent/MyWordsStore.h"
#include "base/MessageSink.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTreeWidget;

namespace velmora::windows {

// "My words": the kept words, newest first. Enter (or Show) shows the chosen
// word in the main window, Delete (or Remove) removes it, Export… writes the
// list as a tab-separated file. A failure to store or write is said in one
// message box; the list stays as the file holds it.
class MyWordsWindow : public QDialog {
    Q_OBJECT

public:
    using ShowWord = std::function<void(const QString &english)>;

    MyWordsWindow(
        agent::MyWordsStore &store, MessageSink &messages, ShowWord showWord, QWidget *parent = nullptr);

    // Reads the list afresh: another window may have added to it.
    void reload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showChosen();
    void removeChosen();
    void exportList();
    void updateButtons();

    agent::MyWordsStore &m_store;
    MessageSink &m_messages;
    ShowWord m_showWord;
    QList<agent::MyWord> m_words;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_export = nullptr;
};

} // namespace velmora::windows
