/*
 * Reads the dictionary file into memory and cuts it into lines without copying any of them.
 * readLines turns each failure of the raw read, and an empty file, into an Error with its own
 * number and a message naming the file. The DictionaryLines constructor records one start offset
 * per line plus one end entry. bytesAt slices a line between two neighbouring offsets and drops
 * its line end.
 */
#include "dictionary/DictionaryFile.h"

#include "base/Error.h"
#include "base/ErrorNumbers.h"
#include "base/RegularFile.h"

#include <QDir>

#include <limits>

namespace velmora::dictionary {
namespace DictionaryFile {

// The path is shown with the platform's separators, and the message ends with a full stop after
// `reason`.
static Error failure(qint32 number, const QString &path, const QString &reason)
{
    return Error(number,
        QStringLiteral("Cannot read the dictionary file \"%1\": %2.")
            .arg(QDir::toNativeSeparators(path), reason));
}

DictionaryLines readLines(const QString &path)
{
    RegularFile file = RegularFile::read(path, MaxFileSize);
    switch (file.status) {
    case RegularFile::Status::Read:
        break;
    case RegularFile::Status::Missing:
        throw failure(ErrorNumber::FileNotFound, path, file.reason);
    case RegularFile::Status::TooLarge:
        throw failure(
            ErrorNumber::PathFileAccess, path, file.reason + QStringLiteral(", far more than a dictionary"));
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::Unreadable:
        // The reason is lower-cased because it follows the colon, mid-sentence.
        throw failure(ErrorNumber::PathFileAccess, path, file.reason.toLower());
    }
    // An empty file is an error rather than a dictionary of zero lines.
    if (file.bytes.isEmpty())
        throw failure(ErrorNumber::InputPastEnd, path, QStringLiteral("the file is empty"));
    return DictionaryLines(std::move(file.bytes));
}

} // namespace DictionaryFile

DictionaryLines::DictionaryLines(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    // Offsets are kept as quint32; readLines caps files at MaxFileSize, 64 MiB, so its input
    // passes this check.
    Q_ASSERT(size <= qsizetype(std::numeric_limits<quint32>::max()));
    m_starts.clear();
    // The reserve holds one entry per LF, one for a last line without a line end, and the end
    // entry. Files that end lines with CR alone may grow past it.
    m_starts.reserve(m_bytes.count('\n') + 2);
    qsizetype begin = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        m_starts.append(quint32(begin));
        // CR LF is one line end: skipping the LF makes the next line begin after both. For
        // "a\r\nb" the starts become {0, 3, 4}, which is two lines.
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    if (begin < size) {
        m_starts.append(quint32(begin));
        begin = size;
    }
    // This is the end entry. For "a\n" the starts are {0, 2}, so a final line end adds no empty
    // line.
    m_starts.append(quint32(begin));
}

QByteArrayView DictionaryLines::bytesAt(int i) const
{
    // Lines hold no CR or LF, so whatever of them precedes the next start
    // is this line's end.
    const qsizetype begin = m_starts.at(i);
    qsizetype end = m_starts.at(i + 1);
    // At most one LF or CR is stripped, plus a CR before an LF. An empty line such as the middle
    // of "\n\n" stops at begin, so it stays empty.
    if (end > begin && (m_bytes.at(end - 1) == '\n' || m_bytes.at(end - 1) == '\r')) {
        --end;
        if (m_bytes.at(end) == '\n' && end > begin && m_bytes.at(end - 1) == '\r')
            --end;
    }
    return QByteArrayView(m_bytes).sliced(begin, end - begin);
}

} // namespace velmora::dictionary
