#include "reach/InstanceClient.h"

#include "reach/BusNames.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace velmora::reach::InstanceClient {

QVariantMap platformData()
{
    QVariantMap data;
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        data.insert(u"activation-token"_s, token);
    if (const QString id = qEnvironmentVariable("DESKTOP_STARTUP_ID"); !id.isEmpty())
        data.insert(u"desktop-startup-id"_s, id);
    return data;
}

namespace {

Result call(QDBusConnection &bus, const QString &word, int timeoutMs)
{
    if (!bus.isConnected())
        return { Outcome::NoBus, bus.lastError().message() };

    const QString interface = u"org.freedesktop.Application"_s;
    QDBusMessage call = word.isEmpty() ? QDBusMessage::createMethodCall(
                            BusNames::service(), BusNames::applicationPath(), interface, u"Activate"_s)
                                       : QDBusMessage::createMethodCall(BusNames::service(),
                                           BusNames::applicationPath(), interface, u"ActivateAction"_s);
    if (word.isEmpty())
        call << platformData();
    else
        call << u"lookup"_s << QVariantList { QVariant::fromValue(QDBusVariant(word)) } << platformData();
    // Starting Velmora through the bus would start it without a terminal's
    // environment; this process starts the window itself instead.
    call.setAutoStartService(false);

    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return { Outcome::Delivered, {} };
    const QString error = reply.errorName();
    if (error == u"org.freedesktop.DBus.Error.ServiceUnknown"
        || error == u"org.freedesktop.DBus.Error.NameHasNoOwner")
        return { Outcome::NoInstance, {} };
    if (error == u"org.freedesktop.DBus.Error.InvalidArgs")
        return { Outcome::Refused, reply.errorMessage() };
    return { Outcome::NoAnswer, reply.errorMessage().isEmpty() ? error : reply.errorMessage() };
}

} // namespace

Result send(const QString &word, int timeoutMs)
{
    // A connection of its own, closed again: the program's shared session
    // connection is made later, by the application that serves the window
    // (one made under this QCoreApplication would not outlive it).
    const QString name = u"velmora-instance-client"_s;
    Result result;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        result = call(bus, word, timeoutMs);
    }
    QDBusConnection::disconnectFromBus(name);
    return result;
}

} // namespace velmora::reach::InstanceClient
