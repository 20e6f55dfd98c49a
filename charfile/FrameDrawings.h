#pragma once

#include "charfile/DrawingWork.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace velmora::charfile {

// A problem on one line of a character file. Thrown inside the reading of
// the file only; CharacterFileParser turns it into the Error it reports.
struct LineFault {
    int line;
    QString what;
};

// The parts and poses of a character file put together into the SVG
// documents its frames show: each layer checked, each drawing stored once,
// and each counted against the limits on what one frame may cost to draw.
// Every refusal throws LineFault.
class FrameDrawings {
public:
    struct Block {
        QString markup;
        int line = 0;
        int shapes = 0; // drawn when the part is a layer, uses included
        DrawingWork work; // the same, as the work of drawing
    };
    struct Pose {
        QStringList layers;
        int line = 0;
    };

    FrameDrawings(QSize frameSize, std::optional<Block> defs, std::map<QString, Block> parts,
        std::map<QString, Pose> poses);

    // The markup of every part and of Defs, and the links between them.
    void checkParts();
    // The drawing a frame line shows (an index into drawings()); the layers
    // as written: "part", "pose", either with "@transform", or "@transform"
    // alone for the whole frame.
    int drawingFor(const QStringList &layers, int line);

    const QList<QByteArray> &drawings() const { return m_drawings; }
    const QList<qint64> &drawingWork() const { return m_drawingWork; }
    // Defs and every part once, each in a group of its own.
    QByteArray pieces() const;

private:
    struct Cost {
        int layers = 0;
        int shapes = 0;
        DrawingWork work;
    };
    // `scale`: how much the layers around this one stretch it.
    QString compose(const QString &layer, int line, int nesting, double scale, Cost &cost) const;
    QString document(const QString &body) const;

    QSize m_size;
    std::optional<Block> m_defs;
    std::map<QString, Block> m_parts;
    std::map<QString, Pose> m_poses;
    QList<QByteArray> m_drawings;
    QList<qint64> m_drawingWork;
    QHash<QByteArray, int> m_drawingIndex;
    qint64 m_drawingBytes = 0;
};

} // namespace velmora::charfile
