/*
 * Implements the SvgPolicy checks as string tests on single attributes, on whole elements and on
 * the pooled links of a file. problemInAttribute works in a fixed order and returns at the first
 * problem: dash arrays, then a pass for id and class, then backslashes, urls and numbers, and last
 * the unit rules for transform and stroke-width. problemInTransform checks the grammar and then
 * reuses problemInNumbers. property and styleWidths read CSS-like declarations out of a style
 * value.
 */
#include "charfile/SvgPolicy.h"

#include "charfile/SvgNumbers.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamAttributes>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmora::charfile {

bool SvgPolicy::isAllowedElement(QStringView name)
{
    // The set is built once, on the first call; static initialisation of a local is thread-safe in
    // C++.
    static const QSet<QString> allowed = [] {
        const QStringList names = u"g defs path rect circle ellipse line polyline polygon linearGradient "
                                  "radialGradient stop use text tspan title desc"_s.split(u' ');
        return QSet<QString>(names.begin(), names.end());
    }();
    // The match is case-sensitive, so "lineargradient" is refused and "linearGradient" passes.
    return allowed.contains(name.toString());
}

bool SvgPolicy::isLocalLink(const QString &href)
{
    // "#a1" and "#_x.y" pass; "#1a", "#a b" and "other.svg#a" are refused.
    static const QRegularExpression localLink(u"^#[A-Za-z_][A-Za-z0-9_.:-]*$"_s);
    return localLink.match(href).hasMatch();
}

QString SvgPolicy::problemInAttribute(const QString &name, const QString &value)
{
    // This test comes before the id and class pass, so even id="dasharray" is refused.
    if (name.contains(u"dasharray"_s) || value.contains(u"dasharray"_s))
        return u"dashed lines (stroke-dasharray) are not supported"_s;
    // id and class skip every later check, so digits inside a name are never read as numbers.
    if (name == u"id"_s || name == u"class"_s)
        return {};
    // CSS reads "u\72l(" as "url(": an escape could carry a link past the
    // check below. Drawings have no use for escapes.
    if (value.contains(u'\\'))
        return u"a backslash (a CSS escape) is not allowed in an attribute value"_s;
    // The url test runs before the number test, so a bad url(...) is reported as a link problem
    // even when it also holds large numbers.
    if (QString p = problemInUrls(value); !p.isEmpty())
        return p;
    if (QString p = problemInNumbers(value); !p.isEmpty())
        return p;
    // Other units are refused: a few inches of stroke could cover many frames.
    if (name == u"transform"_s)
        return problemInTransform(value);
    // "3" and "3px" pass; "3em" or "3%" are refused.
    if (name == u"stroke-width"_s && SvgNumbers::pixels(value) == SvgNumbers::NotPixels)
        return u"stroke-width takes a number of pixels"_s;
    if (name == u"style"_s) {
        // Every stroke-width declaration is checked, not only the one property() would pick as the
        // last.
        for (const QString &width : styleWidths(value)) {
            if (SvgNumbers::pixels(width) == SvgNumbers::NotPixels)
                return u"stroke-width takes a number of pixels"_s;
        }
    }
    return {};
}

QString SvgPolicy::problemInElement(const QXmlStreamAttributes &attributes)
{
    // A stroke that does not scale keeps its full width under any transform,
    // where the count of drawing work scales it down with the shape.
    if (!property(attributes, "vector-effect"_L1).isEmpty())
        return u"vector-effect (non-scaling strokes) is not supported"_s;
    // property() finds font-size in the attribute or in style; empty means it was not given.
    if (const QString size = property(attributes, "font-size"_L1);
        !size.isEmpty() && SvgNumbers::pixels(size) == SvgNumbers::NotPixels)
        return u"font-size takes a number of pixels"_s;
    return {};
}

QString SvgPolicy::problemInNumbers(const QString &value)
{
    static const QRegularExpression references(u"#[A-Za-z0-9_.:-]*"_s);
    QString text = value;
    // References are removed first, so a colour such as "#1e9999" is not read as the number
    // 1e9999.
    text.remove(references);
    for (const SvgNumbers::Found &number : SvgNumbers::all(text)) {
        // scale(200000) is refused, while 1e5, exactly MaxNumber, passes.
        if (!std::isfinite(number.value) || std::abs(number.value) > MaxNumber)
            return u"the number %1 is too large for a drawing"_s.arg(text.mid(number.start, number.length));
    }
    return {};
}

QString SvgPolicy::problemInUrls(const QString &value)
{
    QString compact = value;
    // Dropping spaces and quotes and lowering the case turns "URL( '#a' )" into "url(#a)" before
    // the test.
    compact.removeIf([](QChar c) { return c.isSpace() || c == u'"' || c == u'\''; });
    compact = compact.toLower();
    for (qsizetype at = compact.indexOf(u"url("_s); at >= 0; at = compact.indexOf(u"url("_s, at + 4)) {
        // Only the character after "url(" is checked. At the end of the value mid() returns empty,
        // which is refused too.
        if (compact.mid(at + 4, 1) != u"#"_s)
            return u"url(...) may only point inside the file, as in url(#name)"_s;
    }
    return {};
}

QString SvgPolicy::problemInTransform(const QString &transform)
{
    // The value must be one or more of the named functions, holding only digits, signs, points, e,
    // commas and spaces, with an optional comma between them. "translate(10,5) rotate(30)"
    // matches; "translate(10px)" or "Scale(2)" do not.
    static const QRegularExpression shape(
        u"^\\s*(?:(?:matrix|translate|scale|rotate|skewX|skewY)\\s*\\([-+0-9.eE,\\s]*\\)\\s*,?\\s*)+$"_s);
    if (!shape.match(transform).hasMatch())
        return u"\"%1\" is not a transform: use translate(x,y), rotate(a,x,y), scale(s), skewX(a), "
               "skewY(a) or matrix(...)"_s.arg(transform);
    return problemInNumbers(transform);
}

QString SvgPolicy::problemInLinks(const QSet<QString> &linkTargets, const QSet<QString> &idsWithLinks)
{
    // For example, a <use> pointing at "a", where "a" holds a <use> of its own, is refused.
    for (const QString &target : linkTargets) {
        if (idsWithLinks.contains(target))
            return u"the element \"#%1\" is linked to but links again itself; links may not be chained"_s.arg(
                target);
    }
    return {};
}

QString SvgPolicy::property(const QXmlStreamAttributes &attributes, QLatin1StringView name)
{
    // The attribute's raw value comes first; each matching style declaration, with its name
    // compared case-insensitively, replaces it trimmed, and the last one wins.
    QString found = attributes.value(name).toString();
    for (const QString &declaration : attributes.value(u"style"_s).toString().split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon >= 0 && declaration.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            found = declaration.sliced(colon + 1).trimmed();
    }
    return found;
}

QStringList SvgPolicy::styleWidths(const QString &style)
{
    QStringList widths;
    for (const QString &declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        // The value is kept untrimmed; SvgNumbers::pixels trims it when it reads it.
        if (colon >= 0
            && declaration.first(colon).trimmed().compare(u"stroke-width"_s, Qt::CaseInsensitive) == 0)
            widths.append(declaration.sliced(colon + 1));
    }
    return widths;
}

} // namespace velmora::charfile
