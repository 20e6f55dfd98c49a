/*
 * Decides from the requested Qt platform and the two display variables whether a window can open,
 * and builds the one-line messages printed when it cannot. missingDisplay tries each ';'-separated
 * name, without its ":options" and in lower case, and succeeds if any one can start.
 * preferredPlatform picks xcb only when nothing was asked for and both displays are set;
 * platformFailed shortens Qt's own error.
 */
#include "app/DisplayCheck.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace velmora::app::DisplayCheck {

namespace {

// Whether the named Qt platform can start with the displays at hand.
bool canStart(const QString &name, bool x11, bool wayland)
{
    if (name == u"xcb")
        return x11;
    if (name.startsWith(u"wayland"))
        return wayland;
    if (name.isEmpty())
        return x11 || wayland;
    // offscreen, minimal, vnc, linuxfb, eglfs...: they need no display
    // server, and a name Qt does not know is Qt's to report.
    return true;
}

QString advice(const QString &program)
{
    return u"start it from a desktop session, or inside a virtual screen: xvfb-run -s '-screen 0 1024x768x24' %1"_s
        .arg(program);
}

} // namespace

std::optional<QString> missingDisplay(
    const QString &platform, const QString &display, const QString &waylandDisplay, const QString &program)
{
    const bool x11 = !display.isEmpty();
    const bool wayland = !waylandDisplay.isEmpty();
    // A blank platform becomes one empty name, which canStart accepts when either display is set.
    const QStringList names = platform.trimmed().isEmpty() ? QStringList { QString() } : platform.split(u';');
    for (const QString &entry : names) {
        // For "Wayland-EGL:foo" the name compared is "wayland-egl", which starts with "wayland"
        // and so needs WAYLAND_DISPLAY.
        if (canStart(entry.section(u':', 0, 0).trimmed().toLower(), x11, wayland))
            return std::nullopt;
    }
    const QString why = platform.trimmed().isEmpty()
        ? u"DISPLAY and WAYLAND_DISPLAY are not set"_s
        : u"the Qt platform \"%1\" needs a display that is not set: DISPLAY for xcb, WAYLAND_DISPLAY for wayland"_s
              .arg(platform);
    return u"velmora: no display to open the window on (%1); %2"_s.arg(why, advice(program));
}

QString preferredPlatform(const QString &platform, const QString &display, const QString &waylandDisplay)
{
    if (!platform.trimmed().isEmpty() || display.isEmpty() || waylandDisplay.isEmpty())
        return {};
    return QStringLiteral("xcb");
}

QString platformFailed(const QString &qtMessage, const QString &program)
{
    // Only the text before the first newline, and within that before the first '.', is kept.
    return u"velmora: the window cannot open (%1); %2"_s.arg(
        qtMessage.section(u'\n', 0, 0).section(u'.', 0, 0).trimmed(), advice(program));
}

} // namespace velmora::app::DisplayCheck
