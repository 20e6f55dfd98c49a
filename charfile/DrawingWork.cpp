#include "charfile/DrawingWork.h"

#include "charfile/SvgNumbers.h"

#include <QRegularExpression>
#include <QXmlStreamAttributes>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmora::charfile {

namespace {

// The weights of the work count, in units of about a microsecond of Qt
// SVG's time at worst on the machine bench_drawingwork calibrated them on.
// Filling costs with the outline's length in pixels (the rasterizer visits
// every pixel the outline crosses, and crowded rows cost more); a stroke is
// filled as an outline around each segment, twice its length plus a piece
// as wide as the pen for each segment, join and cap. Every shape is counted
// as filled and stroked: either may be inherited from where it is used.
constexpr double ElementUnits = 5; // any element: a node to set up and paint
constexpr double SegmentUnits = 1; // each segment of an outline
constexpr double FillUnitsPerPixel = 1; // of outline length (across plus down)
constexpr double StrokeUnitsPerPixel = 2; // both sides of a stroke
constexpr double WidthUnits = 5; // each segment, per pixel of stroke width
// A glyph as an outline: segments, and pixels of outline per pixel of font size.
constexpr int GlyphSegments = 24;
constexpr double GlyphOutline = 6;

// The segments of an outline and its length (across plus down, in the
// element's own units), which bounds the length of the curve it draws.
struct Outline {
    double segments = 0;
    double length = 0;
};

double manhattan(double x0, double y0, double x1, double y1)
{
    return std::abs(x1 - x0) + std::abs(y1 - y0);
}

// Reads SVG path data as Qt SVG draws it, only to measure it. A curve
// counts its control polygon, longer than the curve; an arc the whole
// ellipse it lies on.
Outline pathOutline(QStringView d)
{
    Outline outline;
    qsizetype i = 0;
    const qsizetype n = d.size();
    auto skip = [&] {
        while (i < n && (d[i].isSpace() || d[i] == u','))
            ++i;
    };
    auto number = [&](double &out) {
        skip();
        const qsizetype end = SvgNumbers::read(d, i, out);
        if (end == i)
            return false;
        i = end;
        return std::isfinite(out);
    };
    auto flag = [&](double &out) {
        skip();
        if (i < n && (d[i] == u'0' || d[i] == u'1')) {
            out = d[i] == u'1';
            ++i;
            return true;
        }
        return false;
    };

    double x = 0, y = 0, startX = 0, startY = 0, controlX = 0, controlY = 0;
    QChar command;
    QChar previous;
    auto to = [&](double nx, double ny, double length) {
        outline.segments += 1;
        outline.length += length;
        x = nx;
        y = ny;
    };
    auto closeSubpath = [&] { outline.length += manhattan(x, y, startX, startY); };
    while (true) {
        skip();
        if (i >= n)
            break;
        if (d[i].isLetter()) {
            command = d[i++];
            if (command == u'z' || command == u'Z') {
                closeSubpath();
                outline.segments += 1;
                x = startX;
                y = startY;
                previous = command;
                command = QChar();
                continue;
            }
        } else if (command.isNull()) {
            ++i; // what Qt SVG would not take either
            continue;
        }
        const bool relative = command.isLower();
        const double ox = relative ? x : 0;
        const double oy = relative ? y : 0;
        double a[7] = {};
        auto read = [&](int count) {
            for (int k = 0; k < count; ++k) {
                if (!number(a[k]))
                    return false;
            }
            return true;
        };
        bool ok = true;
        const bool smoothAfter = previous.toUpper() == command.toUpper()
            || (command.toUpper() == u'S' && previous.toUpper() == u'C')
            || (command.toUpper() == u'T' && previous.toUpper() == u'Q');
        switch (command.toUpper().unicode()) {
        case 'M':
            if ((ok = read(2))) {
                closeSubpath();
                x = startX = ox + a[0];
                y = startY = oy + a[1];
                command = relative ? QChar(u'l') : QChar(u'L'); // pairs after a move draw lines
            }
            break;
        case 'L':
            if ((ok = read(2)))
                to(ox + a[0], oy + a[1], manhattan(x, y, ox + a[0], oy + a[1]));
            break;
        case 'H':
            if ((ok = read(1)))
                to(ox + a[0], y, std::abs(ox + a[0] - x));
            break;
        case 'V':
            if ((ok = read(1)))
                to(x, oy + a[0], std::abs(oy + a[0] - y));
            break;
        case 'C':
            if ((ok = read(6))) {
                const double length = manhattan(x, y, ox + a[0], oy + a[1])
                    + manhattan(ox + a[0], oy + a[1], ox + a[2], oy + a[3])
                    + manhattan(ox + a[2], oy + a[3], ox + a[4], oy + a[5]);
                controlX = ox + a[2];
                controlY = oy + a[3];
                to(ox + a[4], oy + a[5], length);
            }
            break;
        case 'S':
            if ((ok = read(4))) {
                const double c1x = smoothAfter ? 2 * x - controlX : x;
                const double c1y = smoothAfter ? 2 * y - controlY : y;
                const double length = manhattan(x, y, c1x, c1y) + manhattan(c1x, c1y, ox + a[0], oy + a[1])
                    + manhattan(ox + a[0], oy + a[1], ox + a[2], oy + a[3]);
                controlX = ox + a[0];
                controlY = oy + a[1];
                to(ox + a[2], oy + a[3], length);
            }
            break;
        case 'Q':
            if ((ok = read(4))) {
                const double length = manhattan(x, y, ox + a[0], oy + a[1])
                    + manhattan(ox + a[0], oy + a[1], ox + a[2], oy + a[3]);
                controlX = ox + a[0];
                controlY = oy + a[1];
                to(ox + a[2], oy + a[3], length);
            }
            break;
        case 'T':
            if ((ok = read(2))) {
                const double cx = smoothAfter ? 2 * x - controlX : x;
                const double cy = smoothAfter ? 2 * y - controlY : y;
                controlX = cx;
                controlY = cy;
                to(ox + a[0], oy + a[1], manhattan(x, y, cx, cy) + manhattan(cx, cy, ox + a[0], oy + a[1]));
            }
            break;
        case 'A':
            if ((ok = number(a[0]) && number(a[1]) && number(a[2]) && flag(a[3]) && flag(a[4]) && number(a[5])
                        && number(a[6]))) {
                // Radii too small for the two ends grow until they reach.
                const double chord = std::hypot(ox + a[5] - x, oy + a[6] - y);
                const double radius = std::max({ std::abs(a[0]), std::abs(a[1]), chord / 2 });
                to(ox + a[5], oy + a[6], 9 * radius); // an ellipse's perimeter, across plus down
                outline.segments += 3; // drawn as up to four curves
            }
            break;
        default:
            ok = false;
            break;
        }
        previous = command;
        if (!ok)
            command = QChar(); // Qt SVG stops reading the path here; so do we
    }
    closeSubpath();
    return outline;
}

// A length in pixels: a number with no unit, px, or an absolute unit. NaN
// for em and ex, whose size depends on a font size of their own.
double lengthValue(QStringView value, double percentOf)
{
    const QStringView text = value.trimmed();
    double number = 0;
    const qsizetype end = SvgNumbers::read(text, 0, number);
    const QStringView unitText = text.sliced(end).trimmed();
    if (end == 0 || !std::all_of(unitText.begin(), unitText.end(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'%';
        }))
        return 0; // not a length: Qt SVG draws nothing for it
    number = std::abs(number);
    const QString unit = unitText.toString().toLower();
    if (unit.isEmpty() || unit == u"px"_s)
        return number;
    if (unit == u"%"_s)
        return number * percentOf / 100;
    if (unit == u"pt"_s)
        return number * 1.25;
    if (unit == u"pc"_s)
        return number * 15;
    if (unit == u"mm"_s)
        return number * 3.8;
    if (unit == u"cm"_s)
        return number * 38;
    if (unit == u"in"_s)
        return number * 96;
    return std::numeric_limits<double>::quiet_NaN();
}

// The outline of a plain shape element, from its attributes.
Outline shapeOutline(QStringView name, const QXmlStreamAttributes &attributes, bool &badUnit)
{
    // Percentages are of the viewport, at most the largest frame.
    auto length = [&](QLatin1StringView attribute) {
        const double v = lengthValue(attributes.value(attribute), 512);
        if (std::isnan(v)) {
            badUnit = true;
            return 0.0;
        }
        return v;
    };
    Outline outline;
    if (name == u"path"_s) {
        outline = pathOutline(attributes.value(u"d"_s));
    } else if (name == u"rect"_s) {
        const bool rounded = length("rx"_L1) > 0 || length("ry"_L1) > 0;
        outline = { rounded ? 8.0 : 4.0, 2 * (length("width"_L1) + length("height"_L1)) };
    } else if (name == u"circle"_s) {
        outline = { 4, 8 * length("r"_L1) };
    } else if (name == u"ellipse"_s) {
        outline = { 4, 4 * (length("rx"_L1) + length("ry"_L1)) };
    } else if (name == u"line"_s) {
        outline = { 1,
            std::abs(length("x2"_L1) - length("x1"_L1)) + std::abs(length("y2"_L1) - length("y1"_L1)) };
    } else if (name == u"polyline"_s || name == u"polygon"_s) {
        const QList<double> values = SvgNumbers::values(attributes.value(u"points"_s));
        for (qsizetype k = 2; k + 1 < values.size(); k += 2) {
            outline.segments += 1;
            outline.length += manhattan(values[k - 2], values[k - 1], values[k], values[k + 1]);
        }
        if (values.size() >= 4) { // closed for the fill either way; a polygon's stroke too
            outline.segments += name == u"polygon"_s ? 1 : 0;
            outline.length += manhattan(
                values[0], values[1], values[values.size() / 2 * 2 - 2], values[values.size() / 2 * 2 - 1]);
        }
    }
    return outline;
}

bool isShape(QStringView name)
{
    return name == u"path"_s || name == u"rect"_s || name == u"circle"_s || name == u"ellipse"_s
        || name == u"line"_s || name == u"polyline"_s || name == u"polygon"_s;
}

} // namespace

DrawingWork DrawingWork::ofElement(QStringView name, const QXmlStreamAttributes &attributes, bool &badUnit)
{
    DrawingWork work;
    work.shapes += ElementUnits;
    if (isShape(name)) {
        const Outline outline = shapeOutline(name, attributes, badUnit);
        work.shapes += outline.segments * SegmentUnits;
        work.outlines += outline.length * (FillUnitsPerPixel + StrokeUnitsPerPixel);
        work.perWidth += outline.segments * WidthUnits;
    }
    return work;
}

DrawingWork DrawingWork::ofText(qsizetype glyphs)
{
    DrawingWork work;
    work.shapes += double(glyphs) * GlyphSegments * SegmentUnits;
    work.perFont += double(glyphs) * GlyphOutline * (FillUnitsPerPixel + StrokeUnitsPerPixel);
    work.perWidth += double(glyphs) * GlyphSegments * WidthUnits;
    return work;
}

DrawingWork DrawingWork::scaled(double scale) const
{
    // Kept finite, so that no zero is ever multiplied by infinity: a larger
    // scale only makes a larger count, refused either way.
    scale = std::isfinite(scale) ? std::min(std::abs(scale), 1e9) : 1e9;
    DrawingWork work = *this;
    work.outlines *= scale;
    work.strokes *= scale;
    work.text *= scale;
    work.perWidth *= scale;
    work.perFont *= scale;
    return work;
}

void DrawingWork::resolve(double strokeWidth, double fontSize)
{
    if (strokeWidth >= 0) {
        strokes += perWidth * strokeWidth;
        perWidth = 0;
    }
    if (fontSize >= 0) {
        text += perFont * fontSize;
        perFont = 0;
    }
}

DrawingWork &DrawingWork::operator+=(const DrawingWork &other)
{
    shapes += other.shapes;
    outlines += other.outlines;
    strokes += other.strokes;
    text += other.text;
    perWidth += other.perWidth;
    perFont += other.perFont;
    return *this;
}

QString DrawingWork::largestShare() const
{
    const double largest = std::max({ shapes, outlines, strokes, text });
    if (largest == strokes)
        return u"the width of its strokes (stroke-width times the segments stroked)"_s;
    if (largest == outlines)
        return u"the length of its outlines"_s;
    if (largest == text)
        return u"its text (characters times font size)"_s;
    return u"its number of shapes and segments, and the pixels they cover"_s;
}

double DrawingWork::transformScale(const QString &transform)
{
    static const QRegularExpression function(
        u"(matrix|translate|scale|rotate|skewX|skewY)\\s*\\(([^)]*)\\)"_s);
    constexpr double DegreesToRadians = 3.14159265358979323846 / 180;
    double scale = 1;
    for (const QRegularExpressionMatch &f : function.globalMatch(transform)) {
        const QList<double> a = SvgNumbers::values(f.capturedView(2));
        const QString name = f.captured(1);
        double stretch = 1; // the largest factor by which the function stretches a length
        if (name == u"scale"_s && !a.isEmpty()) {
            stretch = std::max(std::abs(a[0]), std::abs(a.value(1, a[0])));
        } else if ((name == u"skewX"_s || name == u"skewY"_s) && !a.isEmpty()) {
            const double t = std::abs(std::tan(a[0] * DegreesToRadians));
            stretch = (t + std::sqrt(t * t + 4)) / 2;
        } else if (name == u"matrix"_s && a.size() >= 4) {
            // The largest singular value of the 2 x 2 part.
            const double sum = a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3];
            const double det = a[0] * a[3] - a[1] * a[2];
            stretch = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
        }
        scale *= stretch;
    }
    return std::isfinite(scale) ? scale : std::numeric_limits<double>::max();
}

} // namespace velmora::charfile
