/*
 * Folds Roman-script Hindi spellings onto one form. fold makes a fresh string and fills it through
 * foldInto. foldInto walks the word once, rewriting two-letter spellings and single letters, and
 * drops any letter equal to the last character already written. foldedWords cuts text into runs of
 * letters and folds each run on its own.
 */
#include "dictionary/RomanFolding.h"

namespace velmora::dictionary::RomanFolding {

QString fold(QStringView word)
{
    QString folded;
    folded.reserve(word.size());
    foldInto(word, folded);
    return folded;
}

void foldInto(QStringView word, QString &out)
{
    for (qsizetype i = 0; i < word.size(); ++i) {
        QChar c = word.at(i).toLower();
        // The lookahead is lower-cased too, so "PH" and "Ee" fold. Past the end it is the null
        // QChar, which matches no rule.
        const QChar next = i + 1 < word.size() ? word.at(i + 1).toLower() : QChar();
        if (c == u'p' && next == u'h') {
            c = u'f';
            ++i;
        } else if (c == u'e' && next == u'e') {
            c = u'i';
            ++i;
        } else if (c == u'o' && next == u'o') {
            c = u'u';
            ++i;
        } else if (c == u'w') {
            c = u'v';
        } else if (c == u'z') {
            c = u'j';
        }
        // The test looks at what was already written, so the rules chain: "paani" gives p, a, (a
        // dropped), n, i = "pani", and "neer" gives n, ee→i, r = "nir".
        if (!(c.isLetter() && !out.isEmpty() && out.back() == c))
            out += c;
    }
}

QStringList foldedWords(QStringView text)
{
    QStringList words;
    qsizetype start = -1;
    // Running to text.size() inclusive treats the end as a non-letter, so a word that ends the
    // text is still appended.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && text.at(i).isLetter();
        if (letter && start < 0) {
            start = i;
        } else if (!letter && start >= 0) {
            words.append(fold(text.sliced(start, i - start)));
            start = -1;
        }
    }
    return words;
}

} // namespace velmora::dictionary::RomanFolding
