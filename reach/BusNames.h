#pragma once

#include <QString>

// Where Velmora answers on the session bus. The dbus service file, the
// GNOME search provider and the KRunner plug-in in dist/ name the same.
namespace velmora::reach::BusNames {

inline QString service()
{
    return QStringLiteral(VELMORA_APP_ID);
}
// "/org/example/velmora" for "org.example.velmora".
inline QString applicationPath()
{
    return u'/' + service().replace(u'.', u'/');
}
inline QString searchProviderPath()
{
    return applicationPath() + QStringLiteral("/SearchProvider");
}
inline QString runnerPath()
{
    return applicationPath() + QStringLiteral("/runner");
}

// Calls between Velmora's own instances: long enough for a window busy
// starting up, short enough that a name owner that never answers only
// delays the start.
constexpr int CallTimeoutMs = 1500;

} // namespace velmora::reach::BusNames
