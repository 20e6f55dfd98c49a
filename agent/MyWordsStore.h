#pragma once

#include "agent/DurableFile.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace velmora::agent {

// One kept word: the dictionary entry as the main window showed it.
struct MyWord {
    QString english;
    QString hindi; // the meaning in Roman script
    QString devanagari; // the meaning in Devanagari; empty for words kept before the dictionary carried it
    QString wordType;
    QString example;

    friend bool operator==(const MyWord &, const MyWord &) = default;
};

// The user's own word list, newest first, in my-words.tsv: UTF-8, one word
// a line, a header line and five tab-separated columns (English, Roman
// Hindi, Devanagari, word type, example). The same layout is the export,
// which Anki and spreadsheet programs import directly. One entry per
// headword and word type; at most MaxWords, the oldest dropped first.
class MyWordsStore {
    Q_DECLARE_TR_FUNCTIONS(velmora::agent::MyWordsStore)

public:
    static constexpr qsizetype MaxWords = 10000;

    explicit MyWordsStore(QString filePath = defaultFilePath());

    // my-words.tsv in the "velmora" folder of the user's data directory
    // ($XDG_DATA_HOME, or ~/.local/share).
    static QString defaultFilePath();

    const QString &filePath() const { return m_filePath; }

    // The list as stored. A missing file is an empty list; of a damaged one,
    // every line that still reads as a word is kept. Never fails.
    QList<MyWord> words() const;

    // Puts `word` first, replacing its older entry. Throws Error
    // PathFileAccess when the list could not be stored durably; the file is
    // then left as it was.
    void add(const MyWord &word);
    // Removes the entry of that headword and word type; throws as add().
    void remove(const MyWord &word);

    // Writes the list to `path` in the export layout; throws as add().
    void exportTo(const QString &path) const;

    // The file's text for `words`, and the words a file's text holds.
    static QByteArray toTsv(const QList<MyWord> &words);
    static QList<MyWord> fromTsv(const QByteArray &bytes);

    void setSaveFileFactory(DurableFile::SaveFileFactory factory) { m_saveFile = std::move(factory); }

private:
    void store(const QList<MyWord> &words);

    QString m_filePath;
    DurableFile::SaveFileFactory m_saveFile;
};

} // namespace velmora::agent
