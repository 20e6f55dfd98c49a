#pragma once

#include "character/SpeechAudio.h"
#include "charfile/CharacterDefinition.h"

#include <QList>
#include <QString>

namespace velmora::character::LipSync {

// The frames a speaking character shows, built from its Speaking frames
// (`shapes`, never empty: the mouth from closed to wide open, in order).

// The mouth follows the voice: each cue shows the Speaking frame for its
// openness until the next cue, and the frames last as long as the speech.
QList<charfile::CharacterDefinition::Frame> mouthFrames(
    const QList<charfile::CharacterDefinition::Frame> &shapes, const SpeechAudio &audio);

// Without a voice the mouth still moves, through the Speaking frames at
// their own pace, for about as long as the text would take to say.
QList<charfile::CharacterDefinition::Frame> mouthFramesByTiming(
    const QList<charfile::CharacterDefinition::Frame> &shapes, const QString &text);

} // namespace velmora::character::LipSync
