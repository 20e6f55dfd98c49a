/*
 * Answers the desktop shell's search-provider calls on D-Bus by turning dictionary search hits
 * into string ids, which are entry line numbers, and turning those ids back into entries. Each
 * call fetches the DictionarySearch through m_search; when that gives null, searches and metas
 * come back empty and activation is refused. Ids leave through search() and come back through
 * GetResultMetas and ActivateResult, where lineOf parses them again. A chosen result or a launched
 * search is handed to WindowRequests, which delivers it to the window later.
 */
#include "reach/SearchProvider.h"

#include "reach/DictionarySearch.h"
#include "reach/OutsideWord.h"
#include "reach/WindowRequests.h"

#include <QDBusError>
#include <QDBusMetaType>

using namespace Qt::StringLiterals;

namespace velmora::reach {

namespace {

// The shell asks for the metas of the results it shows; more ids than a
// search ever answers are not looked at.
constexpr qsizetype MaxMetas = 4 * DictionarySearch::MaxResults;

// Parses an id back into a line. Ids are made by QString::number, so anything that is not a plain
// integer is refused. The nine-character cap also refuses "1234567890", which toInt would accept,
// while "12" gives 12 and "abc" gives nullopt.
std::optional<int> lineOf(const QString &identifier)
{
    bool ok = false;
    const int line = identifier.toInt(&ok);
    return ok && identifier.size() <= 9 ? std::optional<int>(line) : std::nullopt;
}

} // namespace

SearchProvider::SearchProvider(
    std::function<const DictionarySearch *()> search, WindowRequests &requests, QObject *parent)
    : QObject(parent)
    , m_search(std::move(search))
    , m_requests(requests)
{
}

void SearchProvider::registerTypes()
{
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QStringList SearchProvider::search(const QStringList &terms)
{
    // m_search() can return null, and then no results are given. More than eight terms also gives
    // none.
    const DictionarySearch *search = m_search();
    // The shell splits what was typed at spaces; "ice cream" is one headword.
    if (!search || terms.isEmpty() || terms.size() > 8)
        return {};
    QStringList ids;
    // find gets the terms joined by single spaces, so "ice" and "cream" search "ice cream". Each
    // hit's line becomes a decimal string id.
    for (int line : search->find(terms.join(u' ')))
        ids.append(QString::number(line));
    return ids;
}

QStringList SearchProvider::GetInitialResultSet(const QStringList &terms)
{
    return search(terms);
}

QStringList SearchProvider::GetSubsearchResultSet(const QStringList &, const QStringList &terms)
{
    // A search is cheaper than checking the earlier results one by one.
    return search(terms);
}

QList<QVariantMap> SearchProvider::GetResultMetas(const QStringList &identifiers)
{
    QList<QVariantMap> metas;
    const DictionarySearch *search = m_search();
    if (!search)
        return metas;
    // Ids past the first MaxMetas are ignored. Ids that do not parse, or whose line result() does
    // not know, are skipped without an error. The reply can therefore be shorter than the request,
    // but it keeps the order of the ids that remain.
    for (const QString &id : identifiers.mid(0, MaxMetas)) {
        const std::optional<int> line = lineOf(id);
        const auto result = line ? search->result(*line) : std::nullopt;
        if (!result)
            continue;
        // The id is sent back unchanged so the shell can match each meta to its result.
        metas.append(QVariantMap {
            { u"id"_s, id },
            { u"name"_s, result->title },
            { u"description"_s, result->example },
            { u"gicon"_s, QStringLiteral(VELMORA_APP_ID) },
        });
    }
    return metas;
}

void SearchProvider::ActivateResult(const QString &identifier, const QStringList &, uint)
{
    const DictionarySearch *search = m_search();
    const std::optional<int> line = lineOf(identifier);
    // search is checked before result() is called, so a null search refuses the id just as an
    // unknown line does.
    const auto result = search && line ? search->result(*line) : std::nullopt;
    if (!result) {
        // The InvalidArgs reply is sent only when the call arrived over the bus; a direct call
        // just returns.
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs, u"no such result"_s);
        return;
    }
    // The entry's headword is looked up with no activation token, and the window acts on it on the
    // next event-loop turn.
    m_requests.lookUp(result->headword, {});
}

void SearchProvider::LaunchSearch(const QStringList &terms, uint)
{
    // Unlike search(), the typed terms go through OutsideWord::check. Empty, letterless or
    // over-long text only raises the window instead of looking a word up.
    const OutsideWord::Checked checked = OutsideWord::check(terms.join(u' '));
    if (checked.word.isEmpty())
        m_requests.raise({});
    else
        m_requests.lookUp(checked.word, {});
}

} // namespace velmora::reach
