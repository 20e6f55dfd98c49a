/*
 * Builds the frame list a speaking character shows, from the Speaking frames given as `shapes`.
 * mouthFrames follows the audio's mouth cues in time. mouthFramesByTiming cycles through the
 * shapes for a length estimated from the text.
 */
#include "character/LipSync.h"

#include <algorithm>

namespace velmora::character::LipSync {

using Frame = charfile::CharacterDefinition::Frame;

QList<Frame> mouthFrames(const QList<Frame> &shapes, const SpeechAudio &audio)
{
    const qsizetype last = shapes.size() - 1;
    // Maps openness 0–2 onto the shapes, spread from first to last. With 5 shapes (last = 4),
    // openness 0, 1 and 2 give indexes 0, 2 and 4. With 2 shapes, they give 0, 1 and 1.
    auto shape = [&](int openness) { return shapes.at((openness * last + 1) / 2).drawing; };

    QList<Frame> frames;
    const int end = audio.durationMs();
    int at = 0;
    int drawing = shape(0);
    // Shows the current drawing up to `until`, and merges it into the previous frame when the
    // drawing is the same. A time at or before `at` adds nothing.
    auto hold = [&](int until) {
        if (until <= at)
            return;
        if (!frames.isEmpty() && frames.last().drawing == drawing)
            frames.last().durationMs += until - at;
        else
            frames.append({ drawing, until - at });
        at = until;
    };
    for (const SpeechAudio::MouthCue &cue : audio.mouth) {
        // Clamping to at..end keeps time moving forward even when cues run past the audio's end.
        hold(std::clamp(cue.atMs, at, end));
        drawing = shape(std::clamp(cue.openness, 0, 2));
    }
    hold(end);
    // Audio with no length still yields one closed-mouth frame of at least 1 ms.
    if (frames.isEmpty())
        frames.append({ shape(0), std::max(end, 1) });
    return frames;
}

QList<Frame> mouthFramesByTiming(const QList<Frame> &shapes, const QString &text)
{
    // Allows 90 ms per character, bounded to 0.6–6 s. For example, 20 characters give 1800 ms. The
    // last frame may run past this total.
    const int total = std::clamp(int(text.size()) * 90, 600, 6000);
    QList<Frame> frames;
    for (int at = 0, i = 0; at < total; ++i) {
        frames.append(shapes.at(i % shapes.size()));
        at += frames.last().durationMs;
    }
    return frames;
}

} // namespace velmora::character::LipSync
