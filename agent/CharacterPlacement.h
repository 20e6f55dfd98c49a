#pragma once

#include "agent/CharacterRef.h"

#include <QPoint>
#include <QPointF>

#include <functional>
#include <optional>

namespace velmora::agent {

// Where a point beside the main window goes when the window is scaled by
// `ratio` from its top-left corner `corner`: its distance from that corner
// grows or shrinks as the window's own controls do. A ratio of 1 leaves it.
QPoint scaledAbout(QPoint point, QPoint corner, qreal ratio);

// Keeps the loaded character beside the main window while the window is
// scaled: it stands where it stood relative to the window, as far from the
// window's corner as the window's own controls. Up and down the steps it
// comes back to the same pixel; once the user has dragged it, or the window,
// it is followed from where it was then.
class CharacterFollower {
public:
    // The window has just been scaled from `previous` to `factor`, its corner
    // moved from `before` to `after` (to stay on the screen). The character
    // is put in its place, then `resize` draws it at the new scale (the
    // control keeps it on the screen). Without a loaded character only
    // `resize` runs; a step that fails is skipped.
    void follow(PatReference &Pat, const std::function<void()> &resize, QPoint before, QPoint after,
        qreal previous, qreal factor);

private:
    std::optional<QPoint> m_placed; // where it stood once placed, beside a window whose corner was m_corner
    QPoint m_corner;
    QPointF m_classicDistance; // from the window's corner, at 100%
};

} // namespace velmora::agent
