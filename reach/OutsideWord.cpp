/*
 * Checks words that come from outside the program and picks them out of selected text. check turns
 * control, format and space characters into single spaces and requires a letter and a length
 * limit. It returns either the cleaned word or a reason for refusing it. fromSelection takes the
 * first run of letters and first tries it with the next run as a two-word headword, using the
 * caller's predicate.
 */
#include "reach/OutsideWord.h"

using namespace Qt::StringLiterals;

namespace velmora::reach::OutsideWord {

namespace {

// A selection may be a whole page; its first word lies near its start.
constexpr qsizetype SelectionRead = 400;

bool isJoiner(QChar c)
{
    // These join letters within one word, as in "well-being" or "don't".
    return c == u'-' || c == u'\'' || c == u'\u2019';
}

// The word-like run starting at or after `from`; `from` moves past it.
QString nextRun(QStringView text, qsizetype &from)
{
    while (from < text.size() && !text[from].isLetter())
        ++from;
    const qsizetype start = from;
    // A joiner counts only between letters: after at least one letter of this run and before
    // another. So "-ab" starts at "a", and "ab-" stops before the hyphen.
    while (from < text.size()
        && (text[from].isLetter()
            || (isJoiner(text[from]) && from + 1 < text.size() && text[from + 1].isLetter() && from > start)))
        ++from;
    return text.sliced(start, from - start).toString();
}

} // namespace

Checked check(const QString &text)
{
    // Text longer than four times the limit is refused before it is copied and scanned, which
    // bounds that work; shorter text is judged on its cleaned length.
    if (text.size() > 4 * MaxLength)
        return { {}, u"the word is longer than %1 characters"_s.arg(MaxLength) };
    QString cleaned = text;
    for (QChar &c : cleaned) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c == QChar::ReplacementCharacter || c.isSpace())
            c = u' ';
    }
    cleaned = cleaned.simplified();
    if (!std::any_of(cleaned.cbegin(), cleaned.cend(), [](QChar c) { return c.isLetter(); }))
        return { {}, u"no word was given"_s };
    if (cleaned.size() > MaxLength)
        return { {}, u"the word is longer than %1 characters"_s.arg(MaxLength) };
    return { cleaned, {} };
}

QString fromSelection(const QString &text, const std::function<bool(const QString &)> &isHeadword)
{
    // Only the first 400 characters are scanned.
    const QStringView read = QStringView(text).left(SelectionRead);
    qsizetype at = 0;
    const QString first = nextRun(read, at);
    if (first.isEmpty() || first.size() > MaxLength)
        return {};
    // A two-word headword is two runs with one space between them.
    if (at + 1 < read.size() && read[at] == u' ' && read[at + 1].isLetter()) {
        qsizetype next = at;
        const QString second = nextRun(read, next);
        const QString pair = first + u' ' + second;
        // A null isHeadword is allowed and keeps the first word.
        if (pair.size() <= MaxLength && isHeadword && isHeadword(pair))
            return pair;
    }
    return first;
}

} // namespace velmora::reach::OutsideWord
