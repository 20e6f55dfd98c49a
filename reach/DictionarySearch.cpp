/*
 * Answers the desktop's search queries from the dictionary. find checks the typed text and takes
 * the lines of its resolved headword first. It then appends lines whose start matches the typed
 * text as a prefix. result turns one line number into a headword, a title and an example for
 * display. m_lines is declared before m_resolver, so the constructor reads the dictionary before
 * the resolver is built over it.
 */
#include "reach/DictionarySearch.h"

#include "dictionary/EntryDisplay.h"
#include "reach/Logging.h"
#include "reach/OutsideWord.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace DictionaryFile = velmora::dictionary::DictionaryFile;
namespace EntryDisplay = velmora::dictionary::EntryDisplay;
using velmora::dictionary::ShownEntry;

namespace velmora::reach {

namespace {

// A meaning long enough to fill the desktop's line is cut here.
constexpr qsizetype ShownMeaning = 80;

} // namespace

DictionarySearch::DictionarySearch(const QString &folder)
    : m_lines(DictionaryFile::readLines(QDir(folder).filePath(u"Complete.dic"_s)))
    , m_resolver(m_lines, QDir(folder).filePath(u"wordforms.txt"_s))
{
}

QList<int> DictionarySearch::find(const QString &typed) const
{
    const OutsideWord::Checked checked = OutsideWord::check(typed);
    if (checked.word.isEmpty())
        return {};
    // Lower-cased once, so the resolver and the prefix comparison see the same text.
    const QString word = checked.word.toLower();
    QList<int> found;
    const WordResolver::Answer answer = m_resolver.resolve(word);
    // m_formsWarned is mutable, so this const method logs the word-forms error only once, on the
    // first search that finds it set.
    if (!m_formsWarned && !m_resolver.formsError().isEmpty()) {
        m_formsWarned = true;
        qCWarning(reach::lcReach, "%s: the desktop's search finds words only as they are spelled",
            qUtf8Printable(m_resolver.formsError()));
    }
    if (!answer.headword.isEmpty())
        found = m_resolver.index().linesOf(answer.headword);
    // Headwords are Latin-1 bytes: compare the typed prefix as such.
    if (!std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() < 256; }))
        return found.mid(0, MaxResults);
    const QByteArray prefix = word.toLatin1();
    // The scan follows file order and stops once MaxResults lines are collected.
    for (int i = 0; i < m_lines.size() && found.size() < MaxResults; ++i) {
        const QByteArrayView line = m_lines.bytesAt(i);
        // Lines already found through the resolver are skipped so none is listed twice; a line
        // shorter than the prefix cannot start with it.
        if (line.size() < prefix.size() || found.contains(i))
            continue;
        const QByteArrayView head = line.first(prefix.size());
        // Compared bytes that hold "||" are rejected, so a typed prefix that contains "||" never
        // matches a line.
        if (QLatin1StringView(head).compare(QLatin1StringView(prefix), Qt::CaseInsensitive) == 0
            && !head.contains("||"))
            found.append(i);
    }
    // mid(0, MaxResults) also trims the resolver's list when it alone is longer than the limit.
    return found.mid(0, MaxResults);
}

std::optional<DictionarySearch::Result> DictionarySearch::result(int line) const
{
    if (line < 0 || line >= m_lines.size())
        return std::nullopt;
    const ShownEntry entry = EntryDisplay::entry(m_lines.bytesAt(line));
    QString meaning = entry.meaning;
    // Cut to 79 characters plus an ellipsis, so the shown meaning is at most 80 long: a
    // 100-character meaning becomes its first 79 characters and "…".
    if (meaning.size() > ShownMeaning)
        meaning = meaning.left(ShownMeaning - 1) + u'…';
    QString title = entry.headword + u" — "_s + meaning;
    if (!entry.wordType.isEmpty())
        title += u" ("_s + entry.wordType + u')';
    // The example is cut to 80 characters with no ellipsis.
    return Result { entry.headword, title, entry.example.left(ShownMeaning) };
}

} // namespace velmora::reach
