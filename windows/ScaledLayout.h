#pragma once

#include <QtGlobal>

class QWidget;

namespace velmora::windows {

// Draws a window of fixed, hand-placed controls larger: every control's
// place and size and every font set on the window or a control, together,
// by the factor. The window's classic layout is noted the first time, so
// that scaling again, or back to 1, starts from it and drifts nothing; a
// window never scaled is left exactly as it is at 1.
//
// Plain containers (QFrame, QWidget) are scaled through; what a control
// places inside itself (scroll bars, viewports) it places itself again.
class ScaledLayout {
public:
    static void apply(QWidget *window, qreal factor);
};

} // namespace velmora::windows
