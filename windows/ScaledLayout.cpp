/*
 * Scales a window's hand-placed controls from values recorded the first time, kept as dynamic
 * properties on each widget, so repeated calls never compound rounding. apply records the window's
 * fixed size once, then scaleChildren walks direct children and descends only into plain QWidget
 * and QFrame containers. Child windows get their font scaled but keep their own placement.
 */
#include "windows/ScaledLayout.h"

#include <QFrame>
#include <QVariant>
#include <QWidget>

namespace velmora::windows {

namespace {

// Property names holding each widget's unscaled values; a missing property means nothing has been
// recorded yet.
constexpr char ClassicGeometry[] = "velmoraClassicGeometry";
constexpr char ClassicFont[] = "velmoraClassicFont";
constexpr char ClassicFixedSize[] = "velmoraClassicFixedSize";

int times(int value, qreal factor)
{
    return qRound(value * factor);
}

// The font the widget was given itself, larger; inherited fonts follow their parent's.
void scaleFont(QWidget *widget, qreal factor)
{
    QVariant classic = widget->property(ClassicFont);
    if (!classic.isValid()) {
        if (!widget->testAttribute(Qt::WA_SetFont))
            return;
        classic = widget->font();
        widget->setProperty(ClassicFont, classic);
    }
    QFont font = classic.value<QFont>();
    // A pixel-sized font scales in whole pixels; a point-sized one keeps fractional points, e.g.
    // 8pt at 1.25 becomes 10pt.
    if (font.pixelSize() > 0)
        font.setPixelSize(times(font.pixelSize(), factor));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    widget->setFont(font);
}

void scaleGeometry(QWidget *widget, qreal factor)
{
    QVariant classic = widget->property(ClassicGeometry);
    if (!classic.isValid()) {
        classic = widget->geometry();
        widget->setProperty(ClassicGeometry, classic);
    }
    const QRect box = classic.toRect();
    // E.g. controls at x 0..33 and 33..66 at factor 1.5 get edges 0, 50 and 99, so widths 50 and
    // 49 still meet at 50.
    const int left = times(box.left(), factor);
    const int top = times(box.top(), factor);
    // Far edges rounded on their own, so that neighbours stay touching.
    widget->setGeometry(left, top, times(box.left() + box.width(), factor) - left,
        times(box.top() + box.height(), factor) - top);
}

bool isPlainContainer(const QWidget *widget)
{
    return widget->metaObject() == &QWidget::staticMetaObject
        || widget->metaObject() == &QFrame::staticMetaObject;
}

void scaleChildren(QWidget *parent, qreal factor)
{
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        scaleFont(child, factor);
        if (child->isWindow())
            continue; // menus and dialogs owned by the window place themselves
        scaleGeometry(child, factor);
        if (isPlainContainer(child))
            scaleChildren(child, factor);
    }
}

} // namespace

void ScaledLayout::apply(QWidget *window, qreal factor)
{
    if (!window->property(ClassicFixedSize).isValid()) {
        if (qFuzzyCompare(factor, 1.0))
            return;
        // Records the size only when the window is fixed (minimum equals maximum); otherwise an
        // invalid QSize, so later calls leave its size constraints alone.
        window->setProperty(ClassicFixedSize,
            window->minimumSize() == window->maximumSize() ? QVariant(window->size()) : QVariant(QSize()));
    }
    scaleFont(window, factor);
    scaleChildren(window, factor);
    const QSize fixed = window->property(ClassicFixedSize).toSize();
    if (fixed.isValid())
        window->setFixedSize(times(fixed.width(), factor), times(fixed.height(), factor));
}

} // namespace velmora::windows
