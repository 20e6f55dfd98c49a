/*
 * Prints dictionary answers on a terminal from the Complete.dic lines that are read once in the
 * constructor. lookup tries the resolver's exact headword lines first, then the base forms of an
 * inflected word, and otherwise reports the nearest headwords on err. hindi searches the meanings
 * through ReverseLookup. Both take their texts from EntryDisplay's ShownEntry, so headword, type,
 * meaning and example read as in the window. m_resolver is built from m_lines, which its
 * declaration order constructs first.
 */
#include "app/WordAnswers.h"

#include "base/DataFolder.h"
#include "base/Error.h"
#include "dictionary/EntryDisplay.h"
#include "dictionary/Morphology.h"
#include "dictionary/NearestHeadwords.h"
#include "dictionary/ReverseLookup.h"
#include "dictionary/TextOps.h"

#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace DictionaryFile = velmora::dictionary::DictionaryFile;
namespace EntryDisplay = velmora::dictionary::EntryDisplay;
namespace NearestHeadwords = velmora::dictionary::NearestHeadwords;
namespace text = velmora::dictionary::text;
using velmora::dictionary::ReverseLookup;
using velmora::dictionary::ShownEntry;

namespace velmora::app {

WordAnswers::WordAnswers(const QString &folder)
    : m_lines(DictionaryFile::readLines(QDir(folder).filePath(u"Complete.dic"_s)))
    , m_resolver(m_lines, QDir(folder).filePath(QLatin1StringView(WordFormsFile)))
{
}

QString WordAnswers::defaultFolder()
{
    return dataFolders().data;
}

// Entries are separated by one blank line, with none before the first; the Word Type and Example
// lines are left out when empty.
void WordAnswers::printEntries(const QList<int> &lines, QTextStream &out) const
{
    for (int i = 0; i < lines.size(); ++i) {
        const ShownEntry entry = EntryDisplay::entry(m_lines.bytesAt(lines.at(i)));
        if (i > 0)
            out << '\n';
        out << entry.headword << '\n';
        if (!entry.wordType.isEmpty())
            out << tr("  Word Type: %1").arg(entry.wordType) << '\n';
        out << tr("  Meaning: %1").arg(entry.meaning) << '\n';
        if (!entry.example.isEmpty())
            out << tr("  Example: %1").arg(entry.example) << '\n';
    }
}

bool WordAnswers::lookup(const QString &word, QTextStream &out, QTextStream &err) const
{
    // simplified() trims the ends and collapses inner runs of whitespace, so "  ice   cream " is
    // looked up as "ice cream".
    const QString wanted = word.simplified();
    if (const QList<int> lines = m_resolver.linesOf(wanted); !lines.isEmpty()) {
        printEntries(lines, out);
        return true;
    }

    // An inflected form: its base forms' entries, each under "went → go".
    const QStringList bases = m_resolver.baseForms(wanted);
    // A word-forms problem goes to err but does not end the lookup: whatever base forms came back
    // are still printed.
    if (!m_resolver.formsError().isEmpty())
        err << "velmora: " << m_resolver.formsError() << '\n';
    for (qsizetype i = 0; i < bases.size(); ++i) {
        if (i > 0)
            out << '\n';
        // For "Went" with base "go" this prints "went → go", then go's entries.
        out << wanted.toLower() << " → " << bases.at(i) << '\n';
        printEntries(m_resolver.linesOf(bases.at(i)), out);
    }
    if (!bases.isEmpty())
        return true;

    err << "velmora: " << tr("\"%1\" is not in the dictionary.").arg(wanted) << '\n';
    // The nearest headwords are put in proper case and joined with ", " on a single line after the
    // not-found message.
    QStringList nearest = NearestHeadwords::find(m_resolver.index().words(), wanted);
    if (!nearest.isEmpty()) {
        for (QString &near : nearest)
            near = text::properCase(near);
        err << tr("Nearest words: %1").arg(nearest.join(u", "_s)) << '\n';
    }
    return false;
}

bool WordAnswers::hindi(const QString &hindi, QTextStream &out, QTextStream &err) const
{
    // Each hit is one line, "headword (type) — meaning"; the parentheses are dropped when the type
    // is empty.
    const QList<int> lines = ReverseLookup(m_lines).find(hindi);
    for (int line : lines) {
        const ShownEntry entry = EntryDisplay::entry(m_lines.bytesAt(line));
        out << entry.headword;
        if (!entry.wordType.isEmpty())
            out << " (" << entry.wordType << ')';
        out << " — " << entry.meaning << '\n';
    }
    if (!lines.isEmpty())
        return true;
    err << "velmora: " << tr("no entry has \"%1\" in its meaning.").arg(hindi.simplified()) << '\n';
    return false;
}

} // namespace velmora::app
