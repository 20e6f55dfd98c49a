#pragma once

#include "character/VoiceEngine.h"

#include <QObject>

namespace velmora::voice {

// The voice module's engine: libespeak-ng for synthesis, the default sound
// device through Qt Multimedia for playing.
class EspeakVoiceEngine : public QObject, public character::VoiceEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VelmoraVoiceEngine_iid)
    Q_INTERFACES(velmora::character::VoiceEngine)

public:
    character::SpeechAudio synthesize(const QString &text, const charfile::Voice &voice) override;
    character::SpeechAudio synthesizeIn(
        const QString &text, const QString &language, const charfile::Voice &voice) override;
    std::unique_ptr<character::AudioOutput> createOutput() override;
};

} // namespace velmora::voice
