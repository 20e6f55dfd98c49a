#pragma once

#include "dictionary/DictionaryFile.h"
#include "reach/WordResolver.h"

#include <QList>
#include <QString>

namespace velmora::reach {

// The desktop's search boxes ask this: the entries for what the user typed
// there, best first, each as one line of text.
class DictionarySearch {
public:
    // The most a search answers; the desktops show about five.
    static constexpr int MaxResults = 8;

    // Reads Complete.dic and the word forms beside it from `folder`.
    // Throws Error when the dictionary cannot be read.
    explicit DictionarySearch(const QString &folder);

    // Line numbers: the entries of the word itself (or of its base form
    // when it is inflected), then those whose headword begins with it, in
    // the list's order. Empty for text that is not a word.
    QList<int> find(const QString &typed) const;

    struct Result {
        QString headword; // as listed: "Water"
        QString title; // "Water — Pani (Noun)"
        QString example;
    };
    // Nothing for a line number outside the dictionary.
    std::optional<Result> result(int line) const;

private:
    dictionary::DictionaryLines m_lines;
    WordResolver m_resolver;
    mutable bool m_formsWarned = false; // the word forms' fault is told once
};

} // namespace velmora::reach
