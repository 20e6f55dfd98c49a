/*
 * Loads the Devanagari meanings file and keeps it only when each of its lines begins with the
 * headword of the same dictionary line, followed by a tab. read builds the object in one go. A
 * failed read, a first mismatching line or a different line count leaves it empty, with a status,
 * a sentence for the user and a warning in the log. Only a full match keeps the lines, which
 * meaningAt then serves by dictionary line number.
 */
#include "dictionary/DevanagariMeanings.h"

#include "base/RegularFile.h"
#include "dictionary/Logging.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace velmora::dictionary {

namespace {

// Field 0 of a dictionary line is the bytes before the first "||", or the whole line when it has
// none. For example, "water||n||pani" gives "water".
QByteArrayView headwordOf(QByteArrayView dictionaryLine)
{
    const qsizetype bars = dictionaryLine.indexOf("||");
    return bars < 0 ? dictionaryLine : dictionaryLine.first(bars);
}

} // namespace

DevanagariMeanings DevanagariMeanings::read(const QString &path, const DictionaryLines &lines)
{
    DevanagariMeanings out;
    const QString shown = QDir::toNativeSeparators(path);
    RegularFile file = RegularFile::read(path, DictionaryFile::MaxFileSize);
    if (file.status != RegularFile::Status::Read) {
        // Missing stays apart from the other read failures (TooLarge, NotRegular and Unreadable),
        // which all become Unreadable.
        out.m_status = file.status == RegularFile::Status::Missing ? Status::Missing : Status::Unreadable;
        out.m_problem
            = tr("The Hindi meanings in Devanagari (%1) cannot be read: %2.").arg(shown, file.reason);
        qCWarning(lcDictionary, "%s: %s; meanings are not said in Hindi", qUtf8Printable(shown),
            qUtf8Printable(file.reason));
        return out;
    }
    DictionaryLines devanagari(std::move(file.bytes));
    // The first line that parts from the dictionary, or -1.
    int stale = -1;
    // Only the lines that both files have are compared, and the loop stops at the first mismatch.
    const int common = std::min(devanagari.size(), lines.size());
    for (int i = 0; i < common && stale < 0; ++i) {
        const QByteArrayView line = devanagari.bytesAt(i);
        const qsizetype tab = line.indexOf('\t');
        // A line without a tab counts as a mismatch. The headwords are compared byte for byte, so
        // letter case counts.
        if (tab < 0 || line.first(tab) != headwordOf(lines.bytesAt(i)))
            stale = i;
    }
    if (stale < 0 && devanagari.size() != lines.size())
        stale = common;
    if (stale >= 0) {
        out.m_status = Status::Stale;
        out.m_problem = tr("The Hindi meanings in Devanagari (%1) were made for another dictionary file "
                           "(they part from it at line %2).")
                            .arg(shown)
                            .arg(stale + 1);
        qCWarning(lcDictionary, "%s does not match Complete.dic from line %d; meanings are not said in Hindi",
            qUtf8Printable(shown), stale + 1);
        return out;
    }
    out.m_status = Status::Loaded;
    out.m_lines = std::move(devanagari);
    return out;
}

QString DevanagariMeanings::meaningAt(int line) const
{
    if (m_status != Status::Loaded || line < 0 || line >= m_lines.size())
        return {};
    const QByteArrayView bytes = m_lines.bytesAt(line);
    // read checked every line for a tab, so indexOf finds one here, and the meaning is everything
    // after the first tab.
    return QString::fromUtf8(bytes.sliced(bytes.indexOf('\t') + 1)).trimmed();
}

QString DevanagariMeanings::firstSense(const QString &meaning)
{
    // A meaning without "; " is returned whole. For example, "a; b" gives "a".
    return meaning.section(u"; "_s, 0, 0).trimmed();
}

} // namespace velmora::dictionary
