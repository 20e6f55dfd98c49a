#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace velmora::reach {

class WindowRequests;

// The freedesktop application interface at BusNames::applicationPath():
// Activate raises the window, Open(["water"]) and
// ActivateAction("lookup", [<"water">]) show a word. A word that cannot be
// one (empty, too long, no text) and an unknown action get an InvalidArgs
// error; arguments of the wrong types never reach these slots (the bus
// library answers UnknownMethod).
class ApplicationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationService(WindowRequests &requests, QObject *parent = nullptr);

    // The start-up token in the platform data: Wayland's activation token,
    // else the X11 startup id.
    static QString activationToken(const QVariantMap &platformData);

public Q_SLOTS:
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(
        const QString &actionName, const QVariantList &parameter, const QVariantMap &platformData);

private:
    void lookUp(const QString &text, const QVariantMap &platformData);
    void refuse(const QString &why);

    WindowRequests &m_requests;
};

} // namespace velmora::reach
