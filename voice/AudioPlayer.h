#pragma once

#include "character/AudioOutput.h"

#include <QBuffer>
#include <QObject>

#include <memory>

class QAudioSink;

namespace velmora::voice {

// Plays speech on the default sound device through QAudioSink.
class AudioPlayer : public QObject, public character::AudioOutput {
    Q_OBJECT

public:
    explicit AudioPlayer(QObject *parent = nullptr);
    ~AudioPlayer() override;

    void play(const character::SpeechAudio &audio) override;
    void stop() override;

private:
    std::unique_ptr<QAudioSink> m_sink;
    QBuffer m_buffer;
};

} // namespace velmora::voice
