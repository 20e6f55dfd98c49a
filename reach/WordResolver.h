#pragma once

#include "dictionary/DictionaryFile.h"
#include "dictionary/HeadwordIndex.h"
#include "dictionary/Morphology.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::reach {

// Which headword a word asked for from outside the window stands for: the
// word itself when the dictionary holds it, else the base form of an
// inflected word (went -> go), else nothing, with the nearest headwords.
// The terminal's --lookup and the window's answers to `velmora WORD` agree
// because both ask this.
class WordResolver {
public:
    // `lines` must outlive the resolver. The word-forms file is read on
    // first need; when it cannot be, inflected words find nothing and
    // formsError() says why.
    WordResolver(const dictionary::DictionaryLines &lines, QString wordFormsPath);

    struct Answer {
        QString headword; // lower-cased, as the index holds it; empty when none
        QString inflected; // the word asked for, lower-cased, when headword is its base form
        QStringList nearest; // proper-cased, when headword is empty
    };
    Answer resolve(const QString &word) const;

    // The lines whose headword is `word`, letter case aside, in file order.
    // Until the index is needed for something else, the lines are scanned as
    // bytes: one answer decodes no headword but its own.
    QList<int> linesOf(const QString &word) const;

    // Every base form of `word` the dictionary holds, most likely first.
    QStringList baseForms(const QString &word) const;
    QString formsError() const { return m_formsError; }

    const dictionary::HeadwordIndex &index() const;

private:
    bool isBase(const QString &word, const QString &partOfSpeech) const;

    const dictionary::DictionaryLines &m_lines;
    QString m_wordFormsPath;
    mutable std::optional<dictionary::HeadwordIndex> m_index;
    mutable std::optional<dictionary::Morphology> m_forms;
    mutable QString m_formsError;
};

} // namespace velmora::reach
