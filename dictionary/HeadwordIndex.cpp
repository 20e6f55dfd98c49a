/*
 * Builds a case-insensitive index from headword to line numbers, and keeps each distinct headword
 * once, in order of first appearance.
 */
#include "dictionary/HeadwordIndex.h"

namespace velmora::dictionary {

HeadwordIndex::HeadwordIndex(const DictionaryLines &lines)
{
    m_lines.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArrayView line = lines.bytesAt(i);
        const qsizetype end = line.indexOf(QByteArrayView("||"));
        const QString word = QString::fromLatin1(end < 0 ? line : line.first(end)).toLower();
        // Empty headwords, from blank lines or lines that start with "||", are never indexed.
        if (word.isEmpty())
            continue;
        // operator[] inserts an empty list for a new word, so an empty list marks the word's first
        // line.
        QList<int> &at = m_lines[word];
        if (at.isEmpty())
            m_words.append(word);
        at.append(i);
    }
}

QList<int> HeadwordIndex::linesOf(const QString &word) const
{
    return m_lines.value(word.toLower());
}

} // namespace velmora::dictionary
