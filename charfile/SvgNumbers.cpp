#include "charfile/SvgNumbers.h"

#include <QString>

#include <cmath>

namespace velmora::charfile::SvgNumbers {

namespace {

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && text[i].isDigit())
        ++i;
    return i;
}

} // namespace

qsizetype read(QStringView text, qsizetype at, double &value)
{
    const qsizetype n = text.size();
    qsizetype i = at;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype integral = i;
    i = skipDigits(text, i);
    bool digits = i > integral;
    if (i < n && text[i] == u'.') {
        const qsizetype fraction = i + 1;
        const qsizetype end = skipDigits(text, fraction);
        // ".5" and "5." both pass; "." or "-." alone returns at, so no number is found there.
        if (!digits && end == fraction)
            return at; // a point alone is no number
        digits = true;
        i = end;
    }
    if (!digits)
        return at;
    // "1e5" reads as 100000. With "1e" or "1e+", i stays after the mantissa, so the 'e' is left
    // for the next scan.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype e = i + 1;
        if (e < n && (text[e] == u'+' || text[e] == u'-'))
            ++e;
        if (e < n && text[e].isDigit())
            i = skipDigits(text, e);
    }
    value = text.sliced(at, i - at).toDouble();
    return i;
}

QList<Found> all(QStringView text)
{
    QList<Found> found;
    for (qsizetype i = 0; i < text.size();) {
        double value = 0;
        const qsizetype end = read(text, i, value);
        // For "10,-2.5e1" this finds 10 (start 0, length 2) and -25 (start 3, length 6).
        if (end == i) {
            ++i;
            continue;
        }
        found.append({ value, i, end - i });
        i = end;
    }
    return found;
}

QList<double> values(QStringView text)
{
    QList<double> result;
    for (const Found &f : all(text))
        result.append(f.value);
    return result;
}

// "12PX" gives 12, " -3 " gives 3, and "2em", "50%" or "inf" give NotPixels.
double pixels(QStringView value)
{
    QString text = value.trimmed().toString().toLower();
    if (text.endsWith(u"px"))
        text.chop(2);
    bool ok = false;
    const double width = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(width) ? std::abs(width) : NotPixels;
}

} // namespace velmora::charfile::SvgNumbers
