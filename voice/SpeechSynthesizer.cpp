#include "voice/SpeechSynthesizer.h"

#include "voice/Logging.h"

#include <espeak-ng/speak_lib.h>

#include <QHash>

#include <cstring>
#include <mutex>
#include <string_view>

using namespace Qt::StringLiterals;

namespace velmora::voice {

namespace {

std::mutex espeakMutex;
int sampleRate = 0; // 0: not started yet, below 0: cannot start
QString voiceName; // the voice espeak-ng has loaded: loading one takes longer than speaking a word
QHash<QString, bool>
    languageInstalled; // asked of espeak-ng once per language: it reads its whole voice folder
character::SpeechAudio *current = nullptr; // the speech being collected, under espeakMutex

// eSpeak phoneme names: open vowels open the mouth wide, lips close on
// p, b and m and in pauses, everything else is half open.
int openness(const char *phoneme)
{
    const std::string_view closed = "pbm_";
    const std::string_view open = "aAO0VoeE&";
    const char first = phoneme[0];
    if (first == '\0' || closed.find(first) != std::string_view::npos)
        return 0;
    return open.find(first) != std::string_view::npos ? 2 : 1;
}

int collect(short *wav, int count, espeak_EVENT *events)
{
    if (!current)
        return 1;
    if (wav && count > 0)
        current->samples.append(reinterpret_cast<const char *>(wav), count * qsizetype(sizeof(short)));
    for (espeak_EVENT *event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->type == espeakEVENT_PHONEME) {
            char name[sizeof event->id.string + 1] = {};
            std::copy(std::begin(event->id.string), std::end(event->id.string), name);
            current->mouth.append({ event->audio_position, openness(name) });
        } else if (event->type == espeakEVENT_END) {
            // The end of a clause closes the mouth. (The message's own end
            // event carries no position, so it is no use here.)
            current->mouth.append({ event->audio_position, 0 });
        }
    }
    // Non-zero asks espeak-ng to stop: enough has been said.
    return current->durationMs() > SpeechSynthesizer::MaxDurationMs ? 1 : 0;
}

bool start()
{
    if (sampleRate == 0) {
        // SYNCHRONOUS: espeak_Synth calls back on this thread and returns
        // when done; RETRIEVAL would synthesise on a thread of its own and
        // espeak_Synchronize polls it, costing 20 ms a word.
        // DONT_EXIT: without its data espeak-ng would end the whole program.
        sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
            espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        if (sampleRate > 0)
            espeak_SetSynthCallback(collect);
        else
            sampleRate = -1;
    }
    return sampleRate > 0;
}

// Whether some installed voice lists the language ("hi", or "hi-…") among
// its own. espeak-ng's match by properties would otherwise settle for its
// default voice. MBROLA voices are listed whether or not MBROLA and its
// voice data are installed, and are passed over. Under espeakMutex, once started.
bool installed(const QString &language)
{
    const auto known = languageInstalled.constFind(language);
    if (known != languageInstalled.cend())
        return *known;
    const QByteArray code = language.toLatin1();
    espeak_VOICE spec {};
    spec.languages = code.constData();
    bool found = false;
    for (const espeak_VOICE **voice = espeak_ListVoices(&spec); voice && *voice && !found; ++voice) {
        if (!(*voice)->identifier || std::string_view((*voice)->identifier).starts_with("mb/"))
            continue;
        // A voice's languages: a priority byte, then a name, for each; a zero byte ends them.
        for (const char *entry = (*voice)->languages; entry && *entry && !found;
             entry += std::strlen(entry + 1) + 2) {
            const std::string_view name(entry + 1);
            found = name == code.constData() || name.starts_with(code.toStdString() + '-');
        }
    }
    if (!found)
        qCWarning(lcVoice, "no installed espeak-ng voice speaks \"%s\": text in it is not spoken",
            code.constData());
    languageInstalled.insert(language, found);
    return found;
}

bool selectVoice(const charfile::Voice &voice, const QString &language)
{
    const QString wanted = language.isEmpty() ? voice.name : u"language:"_s + language;
    if (wanted == voiceName)
        return true;
    if (language.isEmpty()) {
        if (espeak_SetVoiceByName(voice.name.toUtf8().constData()) != EE_OK)
            espeak_SetVoiceByName("en");
    } else {
        if (!installed(language))
            return false;
        const QByteArray code = language.toLatin1();
        espeak_VOICE spec {};
        spec.languages = code.constData();
        if (espeak_SetVoiceByProperties(&spec) != EE_OK) {
            qCWarning(lcVoice, "espeak-ng could not load its voice for \"%s\": text in it is not spoken",
                code.constData());
            languageInstalled.insert(language, false);
            return false;
        }
    }
    voiceName = wanted;
    return true;
}

} // namespace

bool SpeechSynthesizer::hasLanguage(const QString &language)
{
    std::lock_guard lock(espeakMutex);
    return start() && installed(language);
}

character::SpeechAudio SpeechSynthesizer::synthesize(
    const QString &text, const charfile::Voice &voice, const QString &language)
{
    std::lock_guard lock(espeakMutex);
    character::SpeechAudio audio;
    if (!start()) {
        // Without its data espeak-ng has no voice for any language.
        audio.voiceMissing = !language.isEmpty();
        return audio;
    }
    if (!selectVoice(voice, language)) {
        audio.voiceMissing = true;
        return audio;
    }
    audio.sampleRate = sampleRate;
    espeak_SetParameter(espeakRATE, std::clamp(voice.rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
    espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, 0, 99), 0);

    const QByteArray utf8 = text.left(MaxTextLength).toUtf8();
    current = &audio;
    espeak_Synth(
        utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    current = nullptr;
    return audio;
}

} // namespace velmora::voice
