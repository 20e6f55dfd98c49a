/*
 * Splits and proper-cases text for the dictionary; properCase sets each character's case from the
 * character written just before it.
 */
#include "dictionary/TextOps.h"

namespace velmora::dictionary::text {

QStringList split(const QString &text, const QString &separator)
{
    if (text.isEmpty())
        return {};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

static bool startsWord(QChar previous)
{
    switch (previous.unicode()) {
    case 0:
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
        return true;
    default:
        return false;
    }
}

QString properCase(const QString &text)
{
    QString result = text;
    bool atWordStart = true;
    for (QChar &c : result) {
        c = atWordStart ? c.toUpper() : c.toLower();
        // The test uses the character just written, so each space in a run keeps the next letter
        // upper-case: "a  b" gives "A  B".
        atWordStart = startsWord(c);
    }
    return result;
}

} // namespace velmora::dictionary::text
