#pragma once

#include "base/MessageSink.h"
#include "dictionary/DevanagariMeanings.h"

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace velmora::app {

// "Say it in Hindi" (Ctrl+H, and in the list's popup menu right below the
// copy item): the character says the selected entry's first meaning in the
// Hindi voice, from its Devanagari, while its balloon shows the Roman text.
// The Devanagari file is read on first use. When it is missing or was made
// for another Complete.dic the item is disabled; pressed before that was
// known, it says why once.
class SayInHindi : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<int()> selectedLine; // the list position on show, -1 for none
        std::function<QString()> romanMeaning; // the meaning as shown
        std::function<void(const QString &devanagari, const QString &roman)> say;
    };

    // `lines` must outlive this object; `devanagariPath` is the file beside Complete.dic.
    SayInHindi(QWidget &window, QMenu &menu, MessageSink &messages, QString devanagariPath,
        const dictionary::DictionaryLines &lines, Hooks hooks);

    QAction *action() const { return m_action; }

    // The whole Devanagari meaning of a dictionary line; empty when there is none.
    QString meaningOf(int line);

    void saySelected();

private:
    const dictionary::DevanagariMeanings &meanings();

    MessageSink &m_messages;
    QString m_path;
    const dictionary::DictionaryLines &m_lines;
    Hooks m_hooks;
    QAction *m_action = nullptr;
    std::optional<dictionary::DevanagariMeanings> m_meanings; // read on first use
};

} // namespace velmora::app
