#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace velmora::app {

// The options Velmora answers in the terminal, without a window: --help,
// --version, --lookup WORD, --hindi WORD and --check-character FILE; and
// what the window is to do: show a WORD, the selected text's word
// (--selection), or wait for the bus (--gapplication-service). Needs a QCoreApplication (for
// the program's folder), never a GUI application.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // Exit statuses.
    static constexpr int Found = 0;
    static constexpr int NotFound = 1;
    static constexpr int Usage = 2;
    static constexpr int NoData = 3; // the dictionary could not be read

    struct Outcome {
        std::optional<int> exitStatus; // set when answered: the program ends with it
        QString platform; // -platform NAME, for the window's start
        QString display; // -display NAME: the X display to use instead of DISPLAY
        // --check-character FILE: the file to check. Drawing it needs a GUI
        // application (fonts), which the caller makes on the offscreen platform.
        QString checkCharacter;
        QString word; // velmora WORD: the word for the window, checked
        bool selection = false; // --selection: the word is in the selected text
        bool service = false; // --gapplication-service: started by the bus, no window yet
    };

    // `arguments` starts with the program. Writes answers to `out`, errors
    // and usage to `err`.
    static Outcome run(const QStringList &arguments, QTextStream &out, QTextStream &err);
};

} // namespace velmora::app
