#pragma once

#include <QSet>
#include <QString>
#include <QStringView>

class QXmlStreamAttributes;

namespace velmora::charfile {

// What a character's drawing may contain. Character drawings come from files
// anyone may hand us, and Qt SVG would follow links to other files and expand
// whatever it is given. So a drawing may only use a small set of plain shape
// elements, may link only inside the character file (#name), and may not
// chain links, which could otherwise multiply the rendering work without
// bound. Each check returns what is wrong in words, or an empty string.
class SvgPolicy {
public:
    static constexpr int MaxDepth = 32;
    static constexpr double MaxNumber = 100000;
    static constexpr int MaxTextLength = 500; // characters of <text> in one fragment

    static bool isAllowedElement(QStringView name);
    // xlink:href="#name" and nothing else.
    static bool isLocalLink(const QString &href);

    // One attribute of an element, href aside (see isLocalLink).
    static QString problemInAttribute(const QString &name, const QString &value);
    // What the element's attributes say together (style included).
    static QString problemInElement(const QXmlStreamAttributes &attributes);
    // Numbers beyond MaxNumber serve no drawing of a few hundred pixels and
    // only make the painter work hard. Colours and #links are not numbers.
    static QString problemInNumbers(const QString &value);
    // Every url(...) must name something in this file: url(#id).
    static QString problemInUrls(const QString &value);
    // The value of a transform attribute, or of a layer's "@transform".
    static QString problemInTransform(const QString &transform);
    // Links across all the fragments of one file: no link may point at an
    // element that links again.
    static QString problemInLinks(const QSet<QString> &linkTargets, const QSet<QString> &idsWithLinks);

    // The value of a presentation property, given as an attribute or inside
    // style (which wins, as in Qt SVG); empty when not given.
    static QString property(const QXmlStreamAttributes &attributes, QLatin1StringView name);
    // The stroke-width declarations of a style attribute ("fill:red;stroke-width:3").
    static QStringList styleWidths(const QString &style);
};

} // namespace velmora::charfile
