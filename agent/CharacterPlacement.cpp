#include "agent/CharacterPlacement.h"

#include "base/ErrorBlock.h"

#include <cmath>

namespace velmora::agent {

QPoint scaledAbout(QPoint point, QPoint corner, qreal ratio)
{
    const QPoint distance = point - corner;
    return corner + QPoint(int(std::lround(distance.x() * ratio)), int(std::lround(distance.y() * ratio)));
}

void CharacterFollower::follow(PatReference &Pat, const std::function<void()> &resize, QPoint before,
    QPoint after, qreal previous, qreal factor)
{
    ErrorBlock on = ErrorBlock::skipEach();
    std::optional<QPoint> stood;
    on.step([&] { stood = QPoint(Pat.left(), Pat.top()); });
    if (!stood) {
        m_placed.reset();
        resize();
        return;
    }
    // Worked out afresh from each rounded place, the distance would drift a
    // pixel at a time.
    if (stood != m_placed || before != m_corner)
        m_classicDistance = QPointF(*stood - before) / previous;
    const QPointF distance = m_classicDistance * factor;
    const QPoint place = after + QPoint(int(std::lround(distance.x())), int(std::lround(distance.y())));
    // Moved first, then drawn at the new scale: the control draws it only as
    // large as fits on the screen from where it then stands.
    on.step([&] { Pat.setLeft(place.x()); });
    on.step([&] { Pat.setTop(place.y()); });
    resize();
    m_placed.reset();
    on.step([&] { m_placed = QPoint(Pat.left(), Pat.top()); });
    m_corner = after;
}

} // namespace velmora::agent
