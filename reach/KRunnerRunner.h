#pragma once

#include <QDBusArgument>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace velmora::reach {

class DictionarySearch;
class WindowRequests;

// One answer of a KRunner D-Bus runner: (sssida{sv}).
struct RunnerMatch {
    QString id;
    QString text;
    QString iconName;
    int type = 0; // KRunner's match kind: 100 exact, 30 possible
    double relevance = 0;
    QVariantMap properties;
};
// A runner action: (sss) id, text, icon name.
struct RunnerAction {
    QString id;
    QString text;
    QString iconName;
};

QDBusArgument &operator<<(QDBusArgument &argument, const RunnerMatch &match);
const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerMatch &match);
QDBusArgument &operator<<(QDBusArgument &argument, const RunnerAction &action);
const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerAction &action);

// Plasma's KRunner interface at BusNames::runnerPath(): typing "water"
// lists the entries; running one shows its word in the window. Match ids
// are the entries' line numbers.
class KRunnerRunner : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")

public:
    KRunnerRunner(std::function<const DictionarySearch *()> search, WindowRequests &requests,
        QObject *parent = nullptr);

    static void registerTypes();

public Q_SLOTS:
    QList<RunnerAction> Actions();
    QList<RunnerMatch> Match(const QString &query);
    void Run(const QString &matchId, const QString &actionId);

private:
    std::function<const DictionarySearch *()> m_search;
    WindowRequests &m_requests;
};

} // namespace velmora::reach

Q_DECLARE_METATYPE(velmora::reach::RunnerMatch)
Q_DECLARE_METATYPE(velmora::reach::RunnerAction)
