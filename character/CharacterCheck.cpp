/*
 * Checks a character file before it is installed. It parses the file and builds a frame cache the
 * way loading does. It then times, on the given clock, each distinct drawing that any animation
 * frame uses, and on success writes a summary report. Any Error thrown along the way becomes the
 * report instead, and accepted stays false.
 */
#include "character/CharacterCheck.h"

#include "base/Error.h"
#include "character/FrameCache.h"
#include "charfile/CharacterFileParser.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmora::character {

namespace {

// Draws one drawing as the frame cache does and says how long it took.
qint64 drawingNs(const QByteArray &drawing, QSize size, const Clock &clock)
{
    const std::chrono::nanoseconds started = clock.now();
    FrameCache::draw(drawing, size, 1.0);
    return (clock.now() - started).count();
}

} // namespace

CharacterCheck CharacterCheck::run(const QString &path, const Clock &clock)
{
    const QString fileName = QFileInfo(path).fileName();
    CharacterCheck check;
    try {
        const charfile::CharacterDefinition definition = charfile::CharacterFileParser::parseFile(path);
        // Loading refuses what Qt SVG cannot read.
        const FrameCache loaded(definition, fileName);

        qint64 slowestNs = -1;
        QString slowestWhere;
        qsizetype frames = 0;
        // Holds -1 for drawings not yet timed, so a drawing shared by several frames is drawn only
        // once; the index is the frame's drawing number.
        QList<qint64> timeOf(definition.drawings.size(), -1);
        for (const charfile::CharacterDefinition::Animation &animation : definition.animations) {
            // frames counts every frame of every animation, including repeats of one drawing:
            // animations of 3 and 4 frames give 7.
            for (qsizetype i = 0; i < animation.frames.size(); ++i, ++frames) {
                const int drawing = animation.frames.at(i).drawing;
                if (timeOf.at(drawing) < 0)
                    timeOf[drawing] = drawingNs(definition.drawings.at(drawing), definition.frameSize, clock);
                // The comparison is strictly greater, so on ties the earliest frame in file order
                // keeps the name; i + 1 numbers frames from one.
                if (timeOf.at(drawing) > slowestNs) {
                    slowestNs = timeOf.at(drawing);
                    slowestWhere = tr("frame %1 of \"%2\"").arg(i + 1).arg(animation.name);
                }
            }
        }
        check.accepted = true;
        check.report
            = tr("\"%1\" is a valid character file.\n"
                 "Name: %2\n"
                 "Size: %3 x %4 pixels\n"
                 "Animations: %5\n"
                 "Frames: %6 (%7 different drawings)\n"
                 "Slowest frame: %8 ms to draw (%9)\n"
                 "Most work in one frame: %10 of %11 units\n")
                  .arg(fileName, definition.displayName)
                  .arg(definition.frameSize.width())
                  .arg(definition.frameSize.height())
                  .arg(definition.animations.size())
                  .arg(frames)
                  .arg(definition.drawings.size())
                  .arg(double(slowestNs) / 1e6, 0, 'f', 1)
                  .arg(slowestWhere)
                  .arg(*std::max_element(definition.drawingWork.cbegin(), definition.drawingWork.cend()))
                  .arg(charfile::CharacterFileParser::MaxWorkPerFrame);
    } catch (const Error &e) {
        // The report is the error's description, which gives the file and line.
        check.report = e.description() + u'\n';
    }
    return check;
}

} // namespace velmora::character
