/*
 * Passes synthesis straight through to SpeechSynthesizer and makes one new AudioPlayer per output
 * request; the engine keeps no state of its own.
 */
#include "voice/EspeakVoiceEngine.h"

#include "voice/AudioPlayer.h"
#include "voice/SpeechSynthesizer.h"

namespace velmora::voice {

character::SpeechAudio EspeakVoiceEngine::synthesize(const QString &text, const charfile::Voice &voice)
{
    return SpeechSynthesizer::synthesize(text, voice);
}

character::SpeechAudio EspeakVoiceEngine::synthesizeIn(
    const QString &text, const QString &language, const charfile::Voice &voice)
{
    // With a language given, the synthesizer picks that language's voice instead of the one named
    // in the voice.
    return SpeechSynthesizer::synthesize(text, voice, language);
}

std::unique_ptr<character::AudioOutput> EspeakVoiceEngine::createOutput()
{
    return std::make_unique<AudioPlayer>();
}

} // namespace velmora::voice
