/*
 * Tests the drawing-cost estimate for SVG frames. SvgNumbers reads runs of numbers as SVG syntax
 * allows them, and DrawingWork::transformScale gives the largest stretch of a transform list.
 * SvgScan::scanFragment adds up a DrawingWork of shapes, outlines, strokes and text for one markup
 * fragment. Different spellings of one outline must give the same total, and scaling must multiply
 * lengths but leave the shape count alone. Strokes whose width comes from a referring use stay in
 * perWidth until resolve is given that width.
 */
#include "charfile/DrawingWork.h"
#include "charfile/SvgNumbers.h"
#include "charfile/SvgScan.h"

#include <QTest>

using velmora::charfile::DrawingWork;
using velmora::charfile::SvgScan;
namespace SvgNumbers = velmora::charfile::SvgNumbers;

// What a frame costs to draw, counted from its markup alone.
class tst_DrawingWork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbersAreReadAsSvgWritesThem_data();
    void numbersAreReadAsSvgWritesThem();
    void transformsStretchByTheirLargestFactor_data();
    void transformsStretchByTheirLargestFactor();
    void sameOutlineSameWork_data();
    void sameOutlineSameWork();
    void scalingLeavesTheShapeCountAlone();
    void unresolvedWidthsWaitForTheUse();
};

void tst_DrawingWork::numbersAreReadAsSvgWritesThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("signs and points") << "-1.5+2 .5 5." << QList<double> { -1.5, 2, 0.5, 5 };
    // A second point starts a new number and a sign ends the one before, so "10.5.5-3" reads as
    // 10.5, then .5, then -3.
    QTest::newRow("run together") << "10.5.5-3" << QList<double> { 10.5, 0.5, -3 };
    QTest::newRow("exponent") << "1e2 2E-1" << QList<double> { 100, 0.2 };
    // An e with no digits after it ends the number instead of starting an exponent, so "1em"
    // yields only 1.
    QTest::newRow("e without digits is a letter") << "1em 3e" << QList<double> { 1, 3 };
    // Points, signs and commas with no digits yield no values at all.
    QTest::newRow("lone point and sign") << ". - + ,x" << QList<double> {};
    QTest::newRow("inside a function") << "rotate(30,10,20)" << QList<double> { 30, 10, 20 };
}

void tst_DrawingWork::numbersAreReadAsSvgWritesThem()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, values);
    QCOMPARE(SvgNumbers::values(text), values);
}

void tst_DrawingWork::transformsStretchByTheirLargestFactor_data()
{
    QTest::addColumn<QString>("transform");
    QTest::addColumn<double>("stretch");
    QTest::newRow("translate") << "translate(40, 50)" << 1.0;
    QTest::newRow("rotate") << "rotate(73, 5, 5)" << 1.0;
    QTest::newRow("scale, larger axis") << "scale(2, -5)" << 5.0;
    // The factors of composed transforms multiply and translate adds none, so 2 × 3 gives 6.
    QTest::newRow("composed") << "scale(2) translate(3) scale(3)" << 6.0;
    // skewX(45) is the matrix [[1,1],[0,1]]. Its largest singular value is sqrt((3+√5)/2), which
    // equals (1+√5)/2.
    QTest::newRow("skew 45 degrees") << "skewX(45)" << (1 + std::sqrt(5.0)) / 2;
    // The linear part sends x to (0,3) and y to (-2,0), so the axes stretch by 3 and 2 and the
    // larger, 3, is expected. The translation 9,9 plays no part.
    QTest::newRow("matrix as a scale") << "matrix(0,3,-2,0,9,9)" << 3.0;
}

void tst_DrawingWork::transformsStretchByTheirLargestFactor()
{
    QFETCH(QString, transform);
    QFETCH(double, stretch);
    // A small tolerance is used because the skew case comes from square roots and cannot be
    // compared exactly.
    QVERIFY2(qAbs(DrawingWork::transformScale(transform) - stretch) < 1e-9,
        qPrintable(QString::number(DrawingWork::transformScale(transform))));
}

void tst_DrawingWork::sameOutlineSameWork_data()
{
    // The work count reads path data as Qt SVG does: the same outline
    // written two ways is the same work.
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    // An open path of two segments, each 10 long, used as the reference outline in several rows.
    const QString corner = "<path d=\"M0,0 L10,0 L10,10\"/>";
    QTest::newRow("relative") << "<path d=\"M0,0 L10,0 L10,10 Z\"/>"
                              << "<path d=\"m0,0 l10,0 l0,10 z\"/>";
    // Coordinate pairs after a move with no command letter are implicit line-tos, so this equals
    // corner.
    QTest::newRow("pairs after a move are lines") << corner << "<path d=\"M0,0 10,0 10,10\"/>";
    QTest::newRow("horizontal and vertical") << corner << "<path d=\"M0,0 H10 V10\"/>";
    QTest::newRow("polyline") << corner << "<polyline points=\"0,0 10,0 10,10\"/>";
    // A 10 by 20 rect must cost the same as the closed path around its edge.
    QTest::newRow("rect") << "<rect width=\"10\" height=\"20\"/>"
                          << "<path d=\"M0,0 h10 v20 h-10 z\"/>";
    QTest::newRow("smooth cubic") << "<path d=\"M0,0 C0,10 10,10 10,0 C10,-10 20,-10 20,0\"/>"
                                  << "<path d=\"M0,0 C0,10 10,10 10,0 S20,-10 20,0\"/>";
    QTest::newRow("smooth quadratic") << "<path d=\"M0,0 Q5,10 10,0 Q15,-10 20,0\"/>"
                                      << "<path d=\"M0,0 Q5,10 10,0 T20,0\"/>";
    // Same coordinates as the left side, with separators left out wherever signs and second points
    // already split the numbers.
    QTest::newRow("numbers run together") << "<path d=\"M0,0 L10.5,0.5 L-3,-4\"/>"
                                          << "<path d=\"M0-0L10.5.5-3-4\"/>";
    QTest::newRow("exponents") << "<path d=\"M0,0 L10,0\"/>"
                               << "<path d=\"M0,0 L1e1,0\"/>";
    // Arc flags are single characters, so "1010,0" reads as flags 1 and 0, then the end point
    // 10,0.
    QTest::newRow("arc flags run together") << "<path d=\"M0,0 a5,5 0 1 0 10,0\"/>"
                                            << "<path d=\"M0,0 a5,5 0 1010,0\"/>";
    // Rotation and translation do not stretch, so the grouped outline costs the same as the bare
    // one.
    QTest::newRow("rotation and translation")
        << "<g>" + corner + "</g>"
        << "<g transform=\"rotate(30) translate(5,5)\">" + corner + "</g>";
    // A stroke width set on the group is inherited and counts the same as one set on the path.
    QTest::newRow("inherited stroke width") << "<g stroke-width=\"4\">" + corner + "</g>"
                                            << "<g><path stroke-width=\"4\" d=\"M0,0 L10,0 L10,10\"/></g>";
    QTest::newRow("stroke width in style") << "<path stroke-width=\"4\" d=\"M0,0 L10,0 L10,10\"/>"
                                           << "<path style=\"stroke-width:4px\" d=\"M0,0 L10,0 L10,10\"/>";
}

void tst_DrawingWork::sameOutlineSameWork()
{
    QFETCH(QString, one);
    QFETCH(QString, other);
    const SvgScan a = SvgScan::scanFragment(one);
    const SvgScan b = SvgScan::scanFragment(other);
    QVERIFY2(a.problem.isEmpty() && b.problem.isEmpty(), qPrintable(a.problem + b.problem));
    // A zero total would make every row pass trivially, so some work is required.
    QVERIFY(a.work.total() > 0);
    QVERIFY2(qAbs(a.work.total() - b.work.total()) < 1e-6,
        qPrintable(QString("%1 against %2").arg(a.work.total()).arg(b.work.total())));
    // Twice as large, twice the outline.
    const SvgScan larger = SvgScan::scanFragment("<g transform=\"scale(2)\">" + one + "</g>");
    // Under scale(2) the outline length doubles; 1.99 leaves room for rounding.
    QVERIFY(larger.work.outlines > 1.99 * a.work.outlines);
}
void tst_DrawingWork::scalingLeavesTheShapeCountAlone()
{
    const SvgScan scan = SvgScan::scanFragment("<path stroke-width=\"3\" d=\"M0,0 L10,0 L10,10\"/>");
    QVERIFY(scan.problem.isEmpty());
    // scaled(4) multiplies outline and stroke lengths by 4 but keeps the number of shapes.
    const DrawingWork larger = scan.work.scaled(4);
    QCOMPARE(larger.shapes, scan.work.shapes);
    QCOMPARE(larger.outlines, 4 * scan.work.outlines);
    QCOMPARE(larger.strokes, 4 * scan.work.strokes);
    // total is exactly the sum of the four parts, here checked after scaling.
    QCOMPARE(larger.total(), larger.shapes + larger.outlines + larger.strokes + larger.text);
    // Beyond any finite scale the count stays finite, so it can be refused.
    QVERIFY(std::isfinite(scan.work.scaled(std::numeric_limits<double>::infinity()).total()));
}

void tst_DrawingWork::unresolvedWidthsWaitForTheUse()
{
    // A group drawn by a <use>: its strokes take their width from the use.
    const SvgScan scan = SvgScan::scanFragment(
        "<g id=\"dot\"><path d=\"M0,0 L10,0\"/></g><use xlink:href=\"#dot\" stroke-width=\"9\"/>");
    QVERIFY2(scan.problem.isEmpty(), qPrintable(scan.problem));
    // The group's stroke width is unknown where it is defined, so its stroke length waits in
    // perWidth and strokes stays zero.
    QVERIFY(scan.workUnder.value("dot").perWidth > 0);
    QCOMPARE(scan.workUnder.value("dot").strokes, 0.0);
    QCOMPARE(scan.uses.size(), 1);
    QCOMPARE(scan.uses.first().strokeWidth, 9.0);
    DrawingWork drawn = scan.workUnder.value("dot");
    // resolve takes the use's width of 9 and the default font size, moving perWidth into strokes
    // and leaving perWidth at zero.
    drawn.resolve(scan.uses.first().strokeWidth, DrawingWork::DefaultFontSize);
    QCOMPARE(drawn.perWidth, 0.0);
    QVERIFY(drawn.strokes > 0);
}

QTEST_APPLESS_MAIN(tst_DrawingWork)
#include "tst_drawingwork.moc"
