#include "agent/MyWordsStore.h"

#include "base/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace velmora::agent {

namespace {

// 10,000 dictionary entries take a few megabytes at most; a larger file is
// not ours, and reading it whole would stall the window.
constexpr qint64 MaxFileSize = 64 << 20;

// Column names as spreadsheet and flashcard programs show them; not
// translated, since a file read back must find the same line.
const QString Header = u"English\tRoman Hindi\tDevanagari\tWord type\tExample"_s;
constexpr qsizetype Columns = 5;

// Tabs and line breaks would split a field; dictionary text has none, but
// whatever comes in must not break the file's layout.
QString field(const QString &text)
{
    QString flat = text;
    for (QChar &c : flat) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return flat.trimmed();
}

// One entry per headword and word type, letter case aside.
QString entryKey(const MyWord &word)
{
    return word.english.toCaseFolded() + u'\t' + word.wordType.toCaseFolded();
}

bool sameEntry(const MyWord &a, const MyWord &b)
{
    return a.english.compare(b.english, Qt::CaseInsensitive) == 0
        && a.wordType.compare(b.wordType, Qt::CaseInsensitive) == 0;
}

} // namespace

MyWordsStore::MyWordsStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString MyWordsStore::defaultFilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // A relative XDG_DATA_HOME is to be ignored, as XDG says.
    if (QDir::isRelativePath(folder))
        folder = QDir::homePath() + u"/.local/share"_s;
    return folder + u"/velmora/my-words.tsv"_s;
}

QByteArray MyWordsStore::toTsv(const QList<MyWord> &words)
{
    QString text = Header + u'\n';
    for (const MyWord &word : words) {
        text += QStringList { field(word.english), field(word.hindi), field(word.devanagari),
            field(word.wordType), field(word.example) }
                    .join(u'\t')
            + u'\n';
    }
    return text.toUtf8();
}

QList<MyWord> MyWordsStore::fromTsv(const QByteArray &bytes)
{
    QList<MyWord> words;
    // A set, not a search of the list: 10,000 words would take seconds.
    QSet<QString> seen;
    for (const QByteArray &line : bytes.split('\n')) {
        // A line cut short by a broken disk or an editor is skipped, with its
        // neighbours kept.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(line);
        if (utf8.hasError())
            continue;
        if (text.endsWith(u'\r'))
            text.chop(1);
        if (text == Header)
            continue;
        const QStringList fields = text.split(u'\t');
        if (fields.size() != Columns || fields.at(0).trimmed().isEmpty())
            continue;
        const MyWord word { fields.at(0).trimmed(), fields.at(1).trimmed(), fields.at(2).trimmed(),
            fields.at(3).trimmed(), fields.at(4).trimmed() };
        const QString key = entryKey(word);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        words.append(word);
        if (words.size() == MaxWords)
            break;
    }
    return words;
}

QList<MyWord> MyWordsStore::words() const
{
    const RegularFile file = RegularFile::read(m_filePath, MaxFileSize);
    return file.status == RegularFile::Status::Read ? fromTsv(file.bytes) : QList<MyWord> {};
}

void MyWordsStore::store(const QList<MyWord> &words)
{
    DurableFile::write(m_filePath, toTsv(words), m_saveFile);
}

void MyWordsStore::add(const MyWord &word)
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        DurableFile::fail(
            m_filePath, tr("the folder \"%1\" cannot be made").arg(QDir::toNativeSeparators(folder)));
    // Two windows adding at once must not each drop the other's word.
    const auto lock = DurableFile::lock(m_filePath);
    // Replacing a file we cannot read would lose whatever it holds.
    const RegularFile old = RegularFile::read(m_filePath, MaxFileSize);
    if (old.status != RegularFile::Status::Read && old.status != RegularFile::Status::Missing)
        DurableFile::fail(m_filePath, old.reason);
    QList<MyWord> words = fromTsv(old.bytes);
    const MyWord kept { field(word.english), field(word.hindi), field(word.devanagari), field(word.wordType),
        field(word.example) };
    words.removeIf([&](const MyWord &w) { return sameEntry(w, kept); });
    words.prepend(kept);
    if (words.size() > MaxWords)
        words.resize(MaxWords);
    store(words);
}

void MyWordsStore::remove(const MyWord &word)
{
    const auto lock = DurableFile::lock(m_filePath);
    const RegularFile old = RegularFile::read(m_filePath, MaxFileSize);
    if (old.status == RegularFile::Status::Missing)
        return;
    if (old.status != RegularFile::Status::Read)
        DurableFile::fail(m_filePath, old.reason);
    QList<MyWord> words = fromTsv(old.bytes);
    if (words.removeIf([&](const MyWord &w) { return sameEntry(w, word); }) == 0)
        return;
    store(words);
}

void MyWordsStore::exportTo(const QString &path) const
{
    DurableFile::write(path, toTsv(words()), m_saveFile);
}

} // namespace velmora::agent
