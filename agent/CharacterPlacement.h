#pragma once

#include "agent/CharacterRef.h"

#include <QPoint>

#include <functional>

namespace velmora::agent {

// Where a point beside the main window goes when the window is scaled by
// `ratio` from its top-left corner `corner`: its distance from that corner
// grows or shrinks as the window's own controls do. A ratio of 1 leaves it.
QPoint scaledAbout(QPoint point, QPoint corner, qreal ratio);

// The main window has just been scaled by `ratio`, its corner moved from
// `before` to `after` (to stay on the screen). The character is put where it
// stood relative to the window, then `resize` draws it at the windows' new
// scale (the control keeps it on the screen). Without a loaded character
// only `resize` runs; a step that fails is skipped.
void followScaledWindow(
    PatReference &Pat, const std::function<void()> &resize, QPoint before, QPoint after, qreal ratio);

} // namespace velmora::agent
