#pragma once

#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace velmora::reach {

class DictionarySearch;
class WindowRequests;

// GNOME Shell's search provider interface at
// BusNames::searchProviderPath(): the overview's search lists entries
// ("Water — Pani (Noun)"); choosing one shows its word in the window.
// Result ids are the entries' line numbers.
class SearchProvider : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    // The search is made on first use, so that an instance started by the
    // bus for something else does not read the dictionary twice.
    SearchProvider(std::function<const DictionarySearch *()> search, WindowRequests &requests,
        QObject *parent = nullptr);

    // Makes the reply type of GetResultMetas known to the bus library.
    static void registerTypes();

public Q_SLOTS:
    QStringList GetInitialResultSet(const QStringList &terms);
    QStringList GetSubsearchResultSet(const QStringList &previousResults, const QStringList &terms);
    QList<QVariantMap> GetResultMetas(const QStringList &identifiers);
    void ActivateResult(const QString &identifier, const QStringList &terms, uint timestamp);
    void LaunchSearch(const QStringList &terms, uint timestamp);

private:
    QStringList search(const QStringList &terms);

    std::function<const DictionarySearch *()> m_search;
    WindowRequests &m_requests;
};

} // namespace velmora::reach
