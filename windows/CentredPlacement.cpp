/*
 * Centres a window over a given rectangle, then keeps its frame inside the available area of the
 * screen under that centre.
 */
#include "windows/CentredPlacement.h"

#include "base/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velmora::windows {

void placeCentred(QWidget &window, const QRect &over)
{
    QRect box = window.frameGeometry();
    box.moveCenter(over.center());
    const QScreen *screen = QGuiApplication::screenAt(over.center());
    // When the centre lies on no screen, the window's own screen bounds it instead.
    if (!screen)
        screen = window.screen();
    if (screen)
        box = keptInside(box, screen->availableGeometry());
    window.move(box.topLeft());
}

} // namespace velmora::windows
