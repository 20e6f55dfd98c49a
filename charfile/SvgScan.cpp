/*
 * Reads one fragment with QXmlStreamReader inside a wrapper <g> that declares the SVG and xlink
 * namespaces, and returns at the first problem it finds. A stack of Open entries mirrors the open
 * elements. At each start tag the element is checked, and its own scale, stroke width and font
 * size are recorded along with those it inherits. At each end tag its subtree's work is resolved,
 * scaled into the parent's units and added to the parent. The wrapper sits at the bottom of the
 * stack and is not counted; its end fixes the fragment's total work.
 */
#include "charfile/SvgScan.h"

#include "charfile/SvgNumbers.h"
#include "charfile/SvgPolicy.h"

#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmora::charfile {

namespace {

const QString SvgNamespace = u"http://www.w3.org/2000/svg"_s;
const QString XlinkNamespace = u"http://www.w3.org/1999/xlink"_s;

} // namespace

SvgScan SvgScan::scanFragment(const QString &fragment)
{
    SvgScan scan;
    // A plain text test before parsing; the DTD and EntityReference cases below also catch these
    // when the reader reports them.
    if (fragment.contains(u"<!doctype"_s, Qt::CaseInsensitive)
        || fragment.contains(u"<!entity"_s, Qt::CaseInsensitive)) {
        scan.problem = u"document type declarations and entities are not allowed"_s;
        return scan;
    }

    // The wrapper's default namespace makes unprefixed elements SVG, and binding xlink lets
    // xlink:href parse.
    QXmlStreamReader xml(
        u"<g xmlns=\"%1\" xmlns:xlink=\"%2\">"_s.arg(SvgNamespace, XlinkNamespace) + fragment + u"</g>"_s);
    // The open elements, outermost first: their ids, to mark every ancestor
    // of a link, the element count at which each began, to size its subtree,
    // and what each gives its children (scale, stroke width, font size).
    struct Open {
        QString id;
        QString name;
        QString useTarget; // for a <use>
        int openedAt = 0;
        double scale = 1; // its own transform
        double strokeWidth = DrawingWork::NoWidth; // its own, if given
        double fontSize = DrawingWork::NoWidth;
        double totalScale = 1; // from here out to the fragment
        double contextWidth = DrawingWork::NoWidth; // in force here, if given here or further out
        double contextFont = DrawingWork::NoWidth;
        DrawingWork work; // of its subtree so far, in its own units
    };
    QList<Open> open;
    int textLength = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            // open includes the wrapper, and the count is taken before the new element is pushed.
            if (open.size() > SvgPolicy::MaxDepth) {
                scan.problem = u"elements are nested more than %1 deep"_s.arg(SvgPolicy::MaxDepth);
                return scan;
            }
            const QString name = xml.name().toString();
            // An element outside the SVG namespace is refused even when its local name is on the
            // allowed list.
            if (xml.namespaceUri() != SvgNamespace || !SvgPolicy::isAllowedElement(name)) {
                scan.problem = u"the element <%1> is not allowed in a character drawing"_s.arg(
                    xml.qualifiedName().toString());
                return scan;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            Open element;
            element.name = name;
            element.id = attributes.value(u"id"_s).toString();
            bool links = false;
            for (const QXmlStreamAttribute &attribute : attributes) {
                const QString attributeName = attribute.name().toString();
                const QString value = attribute.value().toString();
                // name() drops any prefix, so both xlink:href and a plain href are caught here and
                // held to isLocalLink.
                if (attributeName == u"href"_s) {
                    if (!SvgPolicy::isLocalLink(value)) {
                        scan.problem = u"links may only point inside the file, as in xlink:href=\"#name\""_s;
                        return scan;
                    }
                    // Every href counts as a link target, whatever element holds it; the '#' is
                    // stripped.
                    scan.linkTargets.insert(value.mid(1));
                    if (name == u"use"_s)
                        element.useTarget = value.mid(1);
                    links = true;
                    continue;
                }
                if (QString p = SvgPolicy::problemInAttribute(attributeName, value); !p.isEmpty()) {
                    scan.problem = p;
                    return scan;
                }
                if (attributeName == u"transform"_s) {
                    element.scale = DrawingWork::transformScale(value);
                } else if (attributeName == u"stroke-width"_s) {
                    // The widest stroke in the fragment; checkParts compares it with the frame
                    // size.
                    scan.widestStroke = std::max(scan.widestStroke, SvgNumbers::pixels(value));
                } else if (attributeName == u"style"_s) {
                    for (const QString &width : SvgPolicy::styleWidths(value))
                        scan.widestStroke = std::max(scan.widestStroke, SvgNumbers::pixels(width));
                }
            }
            if (QString p = SvgPolicy::problemInElement(attributes); !p.isEmpty()) {
                scan.problem = p;
                return scan;
            }
            // property() lets a width in style override the attribute, matching what Qt SVG draws.
            if (const QString width = SvgPolicy::property(attributes, "stroke-width"_L1); !width.isEmpty())
                element.strokeWidth = SvgNumbers::pixels(width);
            if (const QString size = SvgPolicy::property(attributes, "font-size"_L1); !size.isEmpty())
                element.fontSize = SvgNumbers::pixels(size);
            bool badUnit = false;
            // The work is in the element's own units. badUnit is how ofElement reports a length in
            // em or ex.
            element.work += DrawingWork::ofElement(name, attributes, badUnit);
            if (badUnit) {
                scan.problem = u"lengths in em or ex are not supported; give pixels"_s;
                return scan;
            }

            const bool wrapper = open.isEmpty();
            // parent points into open, so it is read before element is appended below.
            const Open *parent = wrapper ? nullptr : &open.last();
            element.openedAt = scan.elements;
            // If DrawingWork gives 2 for the parent's total and 0.5 for this element's transform,
            // totalScale is 1.
            element.totalScale = (parent ? parent->totalScale : 1) * element.scale;
            // The nearest width given on this element or an ancestor is the one in force.
            element.contextWidth = element.strokeWidth != DrawingWork::NoWidth
                ? element.strokeWidth
                : (parent ? parent->contextWidth : DrawingWork::NoWidth);
            element.contextFont = element.fontSize != DrawingWork::NoWidth
                ? element.fontSize
                : (parent ? parent->contextFont : DrawingWork::NoWidth);
            // openedAt is taken before the increment, so the subtree count at the end includes the
            // element itself. For <g id="a"><path/><path/></g>, openedAt is 0 and 3 elements
            // follow, giving 3.
            if (!wrapper)
                ++scan.elements;
            // Every ancestor with an id is marked, because a <use> of that ancestor would reach
            // this link.
            if (links) {
                for (const Open &outer : std::as_const(open)) {
                    if (!outer.id.isEmpty())
                        scan.idsWithLinks.insert(outer.id);
                }
                if (!element.id.isEmpty())
                    scan.idsWithLinks.insert(element.id);
            }
            open.append(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.isEmpty()) {
                Open element = open.takeLast();
                // Only the element's own width and font size are applied here; workUnder keeps
                // whatever they leave open for the <use> that repeats it.
                element.work.resolve(element.strokeWidth, element.fontSize);
                element.work = element.work.scaled(element.scale);
                if (!element.id.isEmpty()) {
                    // On a duplicate id, the entry for the element that closes later replaces the
                    // earlier one.
                    scan.elementsUnder.insert(element.id, scan.elements - element.openedAt);
                    scan.workUnder.insert(element.id, element.work);
                }
                if (!element.useTarget.isEmpty()) {
                    // The use's scale includes its own transform. A width or font size given
                    // nowhere up the stack falls back to the defaults.
                    scan.uses.append({ element.useTarget, element.totalScale,
                        element.contextWidth != DrawingWork::NoWidth ? element.contextWidth
                                                                     : DrawingWork::DefaultStrokeWidth,
                        element.contextFont != DrawingWork::NoWidth ? element.contextFont
                                                                    : DrawingWork::DefaultFontSize });
                }
                // Closing the wrapper finishes the fragment: leftovers get the defaults, and uses
                // stay out of the total because checkParts costs them from their targets.
                if (open.isEmpty()) {
                    element.work.resolve(DrawingWork::DefaultStrokeWidth, DrawingWork::DefaultFontSize);
                    scan.work = element.work;
                } else {
                    open.last().work += element.work;
                }
            }
            break;
        case QXmlStreamReader::Characters:
            // All character data counts toward MaxTextLength, including text in title and desc;
            // whitespace is trimmed first.
            textLength += int(xml.text().trimmed().size());
            if (textLength > SvgPolicy::MaxTextLength) {
                scan.problem = u"there is more than %1 characters of text"_s.arg(SvgPolicy::MaxTextLength);
                return scan;
            }
            // Each character drawn is a glyph's outline, as large as its font.
            if (!open.isEmpty() && (open.last().name == u"text"_s || open.last().name == u"tspan"_s)) {
                open.last().work += DrawingWork::ofText(xml.text().trimmed().size());
            }
            break;
        // Reached when the reader reports a DTD or an entity reference; either one stops the scan
        // at once.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            scan.problem = u"document type declarations and entities are not allowed"_s;
            return scan;
        case QXmlStreamReader::ProcessingInstruction:
            scan.problem = u"processing instructions are not allowed"_s;
            return scan;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        // The wrapper adds no lines, so the reader's line is the block's line.
        scan.problem = u"the SVG markup is not well-formed (%1, line %2 of the block)"_s.arg(
            xml.errorString(), QString::number(xml.lineNumber()));
    }
    return scan;
}

} // namespace velmora::charfile
