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
// `before` to `after` (to stay on the screen). `resize` draws the character
// at the windows' new scale; then the character is put where it stood
// relative to the window, kept on the screen by the control. Without a
// loaded character only `resize` runs; a step that fails is skipped.
void followScaledWindow(
    PatReference &Pat, const std::function<void()> &resize, QPoint before, QPoint after, qreal ratio);

} // namespace velmora::agent
