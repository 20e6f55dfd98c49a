#pragma once

#include "charfile/DrawingWork.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace velmora::charfile {

// One fragment of a character's SVG markup (the content of an <svg> element
// without the element itself) read once: checked against SvgPolicy, with the
// links it makes and the DrawingWork of drawing it.
struct SvgScan {
    QString problem; // empty when the markup is acceptable
    QSet<QString> linkTargets; // ids that xlink:href points at
    QSet<QString> idsWithLinks; // ids of elements that hold a link themselves or inside
    int elements = 0; // elements in the fragment
    QHash<QString, int> elementsUnder; // for each id: the elements of its subtree, itself included
    // The work of drawing the fragment, with the default stroke width and
    // font size where none is given, <use> not counted: see uses.
    DrawingWork work;
    // For each id: the work of its subtree where a <use> draws it, with the
    // width and font size still to come from the <use>.
    QHash<QString, DrawingWork> workUnder;
    double widestStroke = 0; // the largest stroke-width given, in pixels
    QList<DrawingWork::Use> uses; // each <use>, once per <use>

    static SvgScan scanFragment(const QString &fragment);
};

} // namespace velmora::charfile
