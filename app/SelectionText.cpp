#include "app/SelectionText.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace velmora::app::SelectionText {

QString read(int &argc, char **argv, QString &error)
{
    const bool x11 = qEnvironmentVariableIsSet("DISPLAY");
    if (!x11 && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        error = u"no display to read the selection from (DISPLAY and WAYLAND_DISPLAY are not set)"_s;
        return {};
    }
    // XWayland's X11 selection is the Wayland primary selection too, and
    // readable without focus; the user's own platform choice comes second.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (x11)
        qputenv("QT_QPA_PLATFORM", "xcb");
    QString text;
    {
        QGuiApplication gui(argc, argv);
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection())
            text = clipboard->text(QClipboard::Selection);
        if (text.trimmed().isEmpty())
            text = clipboard->text(QClipboard::Clipboard);
    }
    if (platform.isNull())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", platform);
    return text;
}

} // namespace velmora::app::SelectionText
