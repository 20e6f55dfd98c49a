#pragma once

#include "dictionary/DictionaryFile.h"

#include <QCoreApplication>
#include <QString>

namespace velmora::dictionary {

// The meanings in Devanagari, from the file beside Complete.dic that the
// dictionary tool writes with it (data/README.md): line i is "headword TAB
// meaning" for line i of Complete.dic, UTF-8, the same senses ("; ") and
// words (", ") as its Roman meaning; a sense the tool had no Devanagari for
// is empty. The file is taken whole or not at all: when one of its headwords
// is not its dictionary line's, it was made for another Complete.dic, and no
// meaning of it is given, so that a voice never reads the wrong word.
class DevanagariMeanings {
    Q_DECLARE_TR_FUNCTIONS(velmora::dictionary::DevanagariMeanings)

public:
    static constexpr const char *FileName = "Devanagari.txt";

    enum class Status {
        Loaded,
        Missing, // no such file
        Stale, // made for another Complete.dic
        Unreadable, // not a regular file, too large, or not readable
    };

    DevanagariMeanings() = default; // Missing

    // Reads `path` and checks it line for line against `lines`. Never fails:
    // the status says what was found.
    static DevanagariMeanings read(const QString &path, const DictionaryLines &lines);

    Status status() const { return m_status; }
    // Why the meanings are not there, in a sentence for the user; empty when Loaded.
    QString problem() const { return m_problem; }

    // The Devanagari meaning of dictionary line `line`; empty when there is
    // none (not Loaded, or a line out of range).
    QString meaningAt(int line) const;

    // The first sense of a meaning, Devanagari or Roman: the text before the
    // first "; ", trimmed.
    static QString firstSense(const QString &meaning);

private:
    Status m_status = Status::Missing;
    QString m_problem;
    DictionaryLines m_lines;
};

} // namespace velmora::dictionary
