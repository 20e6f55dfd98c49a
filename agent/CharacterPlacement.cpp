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
    // Moved first, then drawn at the new scale: the control draws it only as
    // large as fits on the screen from where it then stands.
    ErrorBlock on = ErrorBlock::skipEach();
    std::optional<QPoint> place;
    on.step([&] { place = scaledAbout(QPoint(Pat.left(), Pat.top()), before, ratio) + (after - before); });
    if (place) {
        on.step([&] { Pat.setLeft(place->x()); });
        on.step([&] { Pat.setTop(place->y()); });
    }
    resize();
}

} // namespace velmora::agent
