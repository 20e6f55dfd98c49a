/*
 * Implements a KRunner runner on the session bus. Streaming operators marshal RunnerMatch and
 * RunnerAction as bus structures, and registerTypes makes them known to the bus library. Match
 * turns a query into scored matches through the DictionarySearch that m_search returns. Run maps a
 * match id back to a line and asks WindowRequests to show its headword. m_search is called on
 * every request and may return null; then Match gives nothing and Run refuses.
 */
#include "reach/KRunnerRunner.h"

#include "reach/DictionarySearch.h"
#include "reach/WindowRequests.h"

#include <QDBusError>
#include <QDBusMetaType>

using namespace Qt::StringLiterals;

namespace velmora::reach {

namespace {

// KRunner's match kinds.
constexpr int ExactMatch = 100;
constexpr int PossibleMatch = 30;
// KRunner asks at every keystroke; a letter or two gives nothing useful.
constexpr qsizetype ShortestQuery = 2;

} // namespace

// The field order must be the same in both operators and must follow the (sssida{sv}) signature;
// changing one side alone breaks the other.
QDBusArgument &operator<<(QDBusArgument &argument, const RunnerMatch &match)
{
    argument.beginStructure();
    argument << match.id << match.text << match.iconName << match.type << match.relevance << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerMatch &match)
{
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >> match.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const RunnerAction &action)
{
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, RunnerAction &action)
{
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

KRunnerRunner::KRunnerRunner(
    std::function<const DictionarySearch *()> search, WindowRequests &requests, QObject *parent)
    : QObject(parent)
    , m_search(std::move(search))
    , m_requests(requests)
{
}

void KRunnerRunner::registerTypes()
{
    // The custom types must be registered before the bus library can marshal the replies of
    // Actions and Match.
    qDBusRegisterMetaType<RunnerMatch>();
    qDBusRegisterMetaType<QList<RunnerMatch>>();
    qDBusRegisterMetaType<RunnerAction>();
    qDBusRegisterMetaType<QList<RunnerAction>>();
}

QList<RunnerAction> KRunnerRunner::Actions()
{
    // No actions are offered, and Run ignores its action id.
    return {};
}

QList<RunnerMatch> KRunnerRunner::Match(const QString &query)
{
    QList<RunnerMatch> matches;
    const DictionarySearch *search = m_search();
    // A query shorter than two characters after trimming gives nothing, as does a missing search.
    if (!search || query.trimmed().size() < ShortestQuery)
        return matches;
    // simplified collapses inner whitespace, so "water  lily" compares equal to the headword
    // "Water Lily".
    const QString wanted = query.simplified().toLower();
    const QList<int> lines = search->find(query);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto result = search->result(lines.at(i));
        if (!result)
            continue;
        const bool exact = result->headword.toLower() == wanted;
        // Relevance falls by 0.01 per position to keep find's order. The first match scores 1.0 if
        // exact, and a possible match third in the list scores 0.7 − 0.02 = 0.68. The example is
        // sent as the subtext property.
        matches.append(RunnerMatch { QString::number(lines.at(i)), result->title,
            QStringLiteral(VELMORA_APP_ID), exact ? ExactMatch : PossibleMatch,
            (exact ? 1.0 : 0.7) - 0.01 * double(i), { { u"subtext"_s, result->example } } });
    }
    return matches;
}

void KRunnerRunner::Run(const QString &matchId, const QString &)
{
    const DictionarySearch *search = m_search();
    bool ok = false;
    // Ids longer than nine characters are not parsed, which keeps the number within int; a
    // non-numeric id leaves ok false.
    const int line = matchId.size() <= 9 ? matchId.toInt(&ok) : -1;
    // A line outside the dictionary makes result return nothing, and that is refused in the same
    // way as a bad id.
    const auto result = search && ok ? search->result(line) : std::nullopt;
    if (!result) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs, u"no such match"_s);
        return;
    }
    // The token is empty because this Run call carries no platform data.
    m_requests.lookUp(result->headword, {});
}

} // namespace velmora::reach
