#include "agent/CharacterPlacement.h"

#include "base/ErrorBlock.h"

#include <cmath>
#include <optional>

namespace velmora::agent {

QPoint scaledAbout(QPoint point, QPoint corner, qreal ratio)
{
    const QPoint distance = point - corner;
    return corner + QPoint(int(std::lround(distance.x() * ratio)), int(std::lround(distance.y() * ratio)));
}

void followScaledWindow(
    PatReference &Pat, const std::function<void()> &resize, QPoint before, QPoint after, qreal ratio)
{
    // Read before resizing: a larger character kept on the screen may have
    // been pushed from its place.
    std::optional<QPoint> stood;
    ErrorBlock on = ErrorBlock::skipEach();
    on.step([&] { stood = QPoint(Pat.left(), Pat.top()); });
    resize();
    if (!stood)
        return;
    const QPoint place = scaledAbout(*stood, before, ratio) + (after - before);
    on.step([&] { Pat.setLeft(place.x()); });
    on.step([&] { Pat.setTop(place.y()); });
}

} // namespace velmora::agent
