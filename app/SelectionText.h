#pragma once

#include <QString>

namespace velmora::app::SelectionText {

// The text selected in any program: the primary selection, or the clipboard
// where that is empty. Makes its own GUI application, so no other
// application may exist. On a Wayland desktop with XWayland it asks through
// X11 (a Wayland program without focus is given no selection); `error` says
// why when there is no display at all.
QString read(int &argc, char **argv, QString &error);

} // namespace velmora::app::SelectionText
