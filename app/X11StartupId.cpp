/*
 * Ends a launcher's startup feedback on X11 by sending "remove: ID=..." from the given window to
 * the root window of the setup's first screen, over the XCB connection Qt already holds. apply
 * checks the platform and the id; broadcast splits the text into 20-byte client messages, naming
 * the protocol's two message types through atom.
 */
#include "app/X11StartupId.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstring>

namespace velmora::app::X11StartupId {

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so the atom is created when absent; a failed reply gives XCB_ATOM_NONE,
    // and free on a null reply does nothing.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The startup-notification protocol's message: a text sent to the root
// window in pieces of 20 bytes, the first typed _BEGIN, the last ending in
// a zero byte.
void broadcast(xcb_connection_t *connection, xcb_window_t from, xcb_window_t root, const QByteArray &message)
{
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    // The zero byte counts in the length: a 31-byte message becomes 32 bytes, sent as 20 then 12,
    // the rest of the second event zeroed by its empty initializer.
    const QByteArray text = message + '\0';
    for (qsizetype at = 0; at < text.size(); at += 20) {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = from;
        event.type = at == 0 ? begin : more;
        std::memcpy(
            event.data.data8, text.constData() + at, size_t(std::min<qsizetype>(20, text.size() - at)));
        xcb_send_event(
            connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
}

} // namespace

void apply(QWidget &window, const QString &startupId)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // An id is short printable text without quotes or backslashes.
    static const QRegularExpression valid(QStringLiteral("^[!#-\\[\\]-~]{1,200}$"));
    if (!x11 || !valid.match(startupId).hasMatch())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window.winId());
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

    broadcast(connection, id, screen->root, "remove: ID=" + startupId.toLatin1());
    xcb_flush(connection);
}

} // namespace velmora::app::X11StartupId
