/*
 * Builds the SVG documents a character's frames show out of the file's Defs, parts and poses, and
 * throws LineFault for anything past the drawing limits. checkParts must run first: it scans every
 * fragment, refuses chained links, and stores on each part its shape count and DrawingWork,
 * including what its <use> elements repeat. drawingFor then expands a frame's layers through
 * compose, which recurses through poses and adds layers, shapes and scaled work into one Cost. It
 * wraps the result with document() and stores each distinct byte string once, returning its index.
 * pieces() puts every part side by side in one document.
 */
#include "charfile/FrameDrawings.h"

#include "charfile/CharacterFileParser.h"
#include "charfile/SvgPolicy.h"
#include "charfile/SvgScan.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace velmora::charfile {

namespace {

// Every refusal in this file leaves through this throw, carrying the character file line the
// problem is reported against.
[[noreturn]] void fail(int line, const QString &what)
{
    throw LineFault { line, what };
}

} // namespace

FrameDrawings::FrameDrawings(
    QSize frameSize, std::optional<Block> defs, std::map<QString, Block> parts, std::map<QString, Pose> poses)
    : m_size(frameSize)
    , m_defs(std::move(defs))
    , m_parts(std::move(parts))
    , m_poses(std::move(poses))
{
}

// Defs is scanned before the parts, and the parts go in name order. Link sets, subtree counts and
// subtree work from all fragments are pooled, so a <use> in one part is costed by its target in
// another part or in Defs. The counts are written into m_parts only after every fragment has
// passed.
void FrameDrawings::checkParts()
{
    QSet<QString> targets;
    QSet<QString> linking;
    QHash<QString, int> elementsUnder;
    QHash<QString, DrawingWork> workUnder;
    std::map<QString, SvgScan> scans;
    // Throws on the scan's own problem, merges its links and per-id counts into the pooled tables,
    // and returns the scan. On a duplicate id, QHash::insert keeps the entry from the later
    // fragment.
    auto check = [&](const Block &block, const QString &what) {
        SvgScan scan = SvgScan::scanFragment(block.markup);
        if (!scan.problem.isEmpty())
            fail(block.line, what + u": "_s + scan.problem);
        targets.unite(scan.linkTargets);
        linking.unite(scan.idsWithLinks);
        elementsUnder.insert(scan.elementsUnder);
        workUnder.insert(scan.workUnder);
        // A stroke wider than the frame covers all of it and more; the
        // painter's time grows with the width, the picture does not.
        const int side = std::max(m_size.width(), m_size.height());
        // For a 200 by 150 frame, side is 200: a stroke-width of 250 is refused and one of 200
        // passes.
        if (scan.widestStroke > side)
            fail(block.line,
                what
                    + u": a stroke-width of %1 is wider than the frame (%2 pixels)"_s.arg(scan.widestStroke)
                          .arg(side));
        return scan;
    };
    if (m_defs)
        check(*m_defs, u"in Defs"_s);
    for (const auto &[name, block] : m_parts)
        scans.emplace(name, check(block, u"in the part \"%1\""_s.arg(name)));
    if (QString p = SvgPolicy::problemInLinks(targets, linking); !p.isEmpty())
        fail(1, p);
    // A <use> draws its target again; no chains, so the target's own count is all it adds.
    for (auto &[name, block] : m_parts) {
        const SvgScan &scan = scans.at(name);
        qint64 shapes = scan.elements;
        DrawingWork work = scan.work;
        for (const DrawingWork::Use &use : scan.uses) {
            // A target not found in any fragment adds no shapes and a default DrawingWork.
            shapes += elementsUnder.value(use.target);
            DrawingWork repeated = workUnder.value(use.target);
            // The target's work is finished with the stroke width and font size in force at the
            // <use>, then scaled by all the transforms around it.
            repeated.resolve(use.strokeWidth, use.fontSize);
            work += repeated.scaled(use.scale);
        }
        // The clamp keeps the int conversion in range while still landing above MaxShapesPerFrame,
        // so drawingFor refuses the frame.
        block.shapes = int(std::min<qint64>(shapes, CharacterFileParser::MaxShapesPerFrame + 1));
        block.work = work;
    }
}

// One layer as markup: "part", "pose", either with "@transform", or "@transform" alone (handled by the
// caller).
QString FrameDrawings::compose(const QString &layer, int line, int nesting, double scale, Cost &cost) const
{
    // The name runs up to the first '@'. With no '@', at is -1 and left(-1) gives the whole layer.
    const qsizetype at = layer.indexOf(u'@');
    const QString name = layer.left(at);
    const QString transform = at < 0 ? QString() : layer.mid(at + 1);
    if (!transform.isEmpty()) {
        if (QString p = SvgPolicy::problemInTransform(transform); !p.isEmpty())
            fail(line, p);
        // scale gathers the transforms of every enclosing layer; the frame's own transform is
        // applied later in drawingFor.
        scale *= DrawingWork::transformScale(transform);
    } else if (at >= 0) {
        // "arm@" is refused here, because an '@' with nothing after it leaves transform empty.
        fail(line, u"\"%1\" has nothing after \"@\""_s.arg(layer));
    }

    QString markup;
    if (auto part = m_parts.find(name); part != m_parts.end()) {
        // Only parts count as layers: a pose adds one for each part it reaches.
        if (++cost.layers > CharacterFileParser::MaxLayersPerFrame)
            fail(line, u"the frame has more than %1 layers"_s.arg(CharacterFileParser::MaxLayersPerFrame));
        markup = part->second.markup;
        cost.shapes += part->second.shapes;
        cost.work += part->second.work.scaled(scale);
    } else if (auto pose = m_poses.find(name); pose != m_poses.end()) {
        // drawingFor starts nesting at 0, so a pose that names itself recurses until it reaches
        // MaxPoseNesting and stops there.
        if (nesting >= CharacterFileParser::MaxPoseNesting)
            fail(line,
                u"poses nest more than %1 deep (does a pose use itself?)"_s.arg(
                    CharacterFileParser::MaxPoseNesting));
        for (const QString &inner : pose->second.layers)
            markup += compose(inner, pose->second.line, nesting + 1, scale, cost);
    } else {
        fail(line, u"there is no part or pose named \"%1\""_s.arg(name));
    }
    if (transform.isEmpty())
        return markup;
    return u"<g transform=\"%1\">\n"_s.arg(transform) + markup + u"</g>\n"_s;
}

// A layer starting with '@' sets the frame's own transform, and only one is allowed. Every other
// layer is composed at nesting 0 and scale 1 into one Cost, which is checked against the limits
// before the drawing is stored.
int FrameDrawings::drawingFor(const QStringList &layers, int line)
{
    QString body;
    QString frameTransform;
    Cost cost;
    for (const QString &layer : layers) {
        if (layer.startsWith(u'@')) {
            if (!frameTransform.isEmpty())
                fail(line, u"the frame has two transforms of its own"_s);
            frameTransform = layer.mid(1);
            if (QString p = SvgPolicy::problemInTransform(frameTransform); !p.isEmpty())
                fail(line, p);
            continue;
        }
        body += compose(layer, line, 0, 1, cost);
    }
    // A frame with only a transform, or with poses that reach no part, has zero layers here.
    if (cost.layers == 0)
        fail(line, u"the frame has no layers"_s);
    if (cost.shapes > CharacterFileParser::MaxShapesPerFrame)
        fail(line, u"the frame draws more than %1 shapes"_s.arg(CharacterFileParser::MaxShapesPerFrame));
    DrawingWork work = cost.work;
    if (!frameTransform.isEmpty()) {
        body = u"<g transform=\"%1\">\n"_s.arg(frameTransform) + body + u"</g>\n"_s;
        // The frame transform scales the work already summed from all layers.
        work = work.scaled(DrawingWork::transformScale(frameTransform));
    }
    // Every element may fill and stroke the whole frame once.
    work.shapes += double(cost.shapes) * DrawingWork::AreaUnitsPerPixel * m_size.width() * m_size.height();
    // For a 100 by 100 frame with 10 shapes, the line above adds 10 × AreaUnitsPerPixel × 10000 to
    // work.shapes.
    const double total = work.total();
    // A NaN total is counted as 1e15, and larger totals are capped there, so the conversion to
    // qint64 stays in range.
    const qint64 units = std::isnan(total) ? qint64(1e15) : qint64(std::min(total, 1e15));
    if (units > CharacterFileParser::MaxWorkPerFrame)
        fail(line,
            u"the frame is too much work to draw: %1 units, more than %2, mostly %3 (a <use> counts what "
            "it repeats)"_s.arg(units)
                .arg(CharacterFileParser::MaxWorkPerFrame)
                .arg(work.largestShare()));

    const QByteArray bytes = document(body).toUtf8();
    // An identical document reuses its index and adds no bytes; its recorded work becomes the
    // larger of the two figures.
    if (auto known = m_drawingIndex.constFind(bytes); known != m_drawingIndex.constEnd()) {
        m_drawingWork[*known] = std::max(m_drawingWork.at(*known), units);
        return *known;
    }
    // Only new drawings count toward MaxDrawingBytes. The message gives the limit in MiB by
    // shifting the byte limit right by 20.
    m_drawingBytes += bytes.size();
    if (m_drawingBytes > CharacterFileParser::MaxDrawingBytes)
        fail(line,
            u"the drawings add up to more than %1 MiB"_s.arg(CharacterFileParser::MaxDrawingBytes >> 20));
    // m_drawings, m_drawingWork and m_drawingIndex stay in step: entry i of each describes the
    // same drawing.
    m_drawings.append(bytes);
    m_drawingWork.append(units);
    m_drawingIndex.insert(bytes, int(m_drawings.size() - 1));
    return int(m_drawings.size() - 1);
}

// An SVG document of the frame size: Defs, then body.
QString FrameDrawings::document(const QString &body) const
{
    // The viewBox matches the width and height, so one user unit is one pixel. Defs is copied into
    // every document.
    const QSize size = m_size;
    return u"<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n"_s.arg(size.width())
               .arg(size.height())
        + (m_defs ? u"<defs>\n"_s + m_defs->markup + u"</defs>\n"_s : QString()) + body + u"</svg>\n"_s;
}

// Parts come in the map's name order, each in its own group. Nothing here is counted against the
// frame limits.
QByteArray FrameDrawings::pieces() const
{
    QString parts;
    for (const auto &[name, block] : m_parts)
        parts += u"<g>\n"_s + block.markup + u"</g>\n"_s;
    return document(parts).toUtf8();
}

} // namespace velmora::charfile
