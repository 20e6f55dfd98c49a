#pragma once

#include <QString>

#include <optional>

namespace velmora::app {

// What the terminal part of the program hands the window part, which it
// loads at run time (velmora-window): the command line's decisions and what
// the session bus said.
struct WindowStart {
    QString word; // shown once the window is up; empty for none
    bool ownName = true; // false: another process holds the bus name and never answers
    bool windowLater = false; // started by the bus: no window until one is asked for
    bool readSelection = false; // the word is in the selected text, still to be read
    QString platform; // -platform NAME
    QString display; // the X display to use
    QString checkCharacter; // --check-character FILE
    QString busWarning; // one warning, once the window is sure to start
};

// A running Velmora answers `velmora` and `velmora WORD` itself: the exit
// status when it did, or when it refused the word. Otherwise notes in
// `start` what the bus said. Needs a QCoreApplication.
std::optional<int> askRunningVelmora(WindowStart &start);

// The window part's entry point, `velmora_window_main` in the module. No Qt
// application may exist when it is called.
using WindowMain = int (*)(int &argc, char **argv, const WindowStart &start);

} // namespace velmora::app
