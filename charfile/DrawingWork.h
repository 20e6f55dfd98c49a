#pragma once

#include <QString>
#include <QStringView>

class QXmlStreamAttributes;

namespace velmora::charfile {

// The work of drawing, in units of about a microsecond of Qt SVG's time at
// worst (measured by bench_drawingwork): what the painter's time follows.
// Each kind is kept apart so that a refusal can say which one was too much.
struct DrawingWork {
    double shapes = 0; // each element and each path segment: the same at any scale
    double outlines = 0; // the length of the outlines, filled and stroked, in pixels
    double strokes = 0; // how wide each segment is stroked: width times segments
    double text = 0; // glyph outlines: characters times their font size
    // Strokes and text whose width or font size is not given inside the
    // element: they take it from where it is drawn (a <use>, or the default).
    double perWidth = 0;
    double perFont = 0;

    // A stroke width or font size not given: taken from further out.
    static constexpr double NoWidth = -1;
    static constexpr double DefaultStrokeWidth = 1;
    static constexpr double DefaultFontSize = 16;
    // What each element may cost by the pixels of the frame it could cover.
    // Covering many pixels takes a long outline, which is counted already;
    // this is what is left (a wide stroke, a blend).
    static constexpr double AreaUnitsPerPixel = 0.0005;

    // Where a <use> draws its target: at what scale, with which stroke width
    // and font size.
    struct Use {
        QString target;
        double scale = 1;
        double strokeWidth = NoWidth;
        double fontSize = NoWidth;
    };

    // One element of the given name with its attributes, its children aside.
    // `badUnit` is set when a length is in em or ex, which this count cannot
    // size (their size depends on a font size of their own).
    static DrawingWork ofElement(QStringView name, const QXmlStreamAttributes &attributes, bool &badUnit);
    // Characters of text: each a glyph's outline, as large as its font.
    static DrawingWork ofText(qsizetype glyphs);
    // How much a transform can stretch a length at most (1 for a rotation);
    // the transform must have passed SvgPolicy::problemInTransform.
    static double transformScale(const QString &transform);

    double total() const { return shapes + outlines + strokes + text; }
    // The same drawing drawn `scale` times larger: all but the shapes grow with it.
    DrawingWork scaled(double scale) const;
    // The width and font size now known: what depended on them becomes work.
    void resolve(double strokeWidth, double fontSize);
    DrawingWork &operator+=(const DrawingWork &other);
    // Which kind makes up most of it, in words: "the width of its strokes"...
    QString largestShare() const;
};

} // namespace velmora::charfile
