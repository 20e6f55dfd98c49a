#pragma once

#include <QList>
#include <QStringView>

namespace velmora::charfile {

// Numbers as SVG writes them: an optional sign, digits with an optional
// point (".5" and "5." both count), and an optional exponent that is only
// taken when digits follow it ("1e" is the number 1 and a letter).
namespace SvgNumbers {

// Reads one number starting exactly at `at`. Returns where it ends, or `at`
// when no number starts there (and `value` is left alone).
qsizetype read(QStringView text, qsizetype at, double &value);

struct Found {
    double value = 0;
    qsizetype start = 0;
    qsizetype length = 0;
};
// Every number in the text, left to right, whatever lies between them.
QList<Found> all(QStringView text);
// Only the values of all().
QList<double> values(QStringView text);

// A width or font size in pixels: one number with no unit or "px", as Qt
// reads it; NotPixels for anything else (another unit, not a number, not
// finite). Negative widths count as their size.
constexpr double NotPixels = -1;
double pixels(QStringView value);

} // namespace SvgNumbers

} // namespace velmora::charfile
