/*
 * Presents the main window to accessibility clients with one extra child, the visible "MFile"
 * menu, placed after the window's own controls. childCount, child and indexOfChild all put that
 * menu at the index equal to the base class's child count, so the three must agree.
 */
#include "app/DicFrmAccessible.h"

#include <QMenu>

namespace velmora::app {

DicFrmAccessible::DicFrmAccessible(QWidget *window)
    : QAccessibleWidget(window, QAccessible::Window)
{
}

QAccessibleInterface *DicFrmAccessible::openMenu() const
{
    // Looked up each time: the interface can be made before the window's controls.
    QMenu *menu = widget()->findChild<QMenu *>(QStringLiteral("MFile"), Qt::FindDirectChildrenOnly);
    return menu && menu->isVisible() ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int DicFrmAccessible::childCount() const
{
    // With 5 controls and the menu open, the count is 6 and the menu is child 5; with the menu
    // hidden or absent it stays 5.
    return QAccessibleWidget::childCount() + (openMenu() ? 1 : 0);
}

QAccessibleInterface *DicFrmAccessible::child(int index) const
{
    const int controls = QAccessibleWidget::childCount();
    if (index == controls)
        return openMenu();
    return QAccessibleWidget::child(index);
}

int DicFrmAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child && child == openMenu())
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

void DicFrmAccessible::install()
{
    // The static's initializer runs once, so repeated calls register no second factory.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            auto *window = qobject_cast<QWidget *>(object);
            if (className != QLatin1String("velmora::app::DicFrm") || !window)
                return nullptr;
            return new DicFrmAccessible(window);
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace velmora::app
