#pragma once

#include "character/AgentCharacter.h"
#include "character/AgentControl.h"
#include "character/VoiceEngine.h"
#include "character/VoiceModule.h"
#include "doubles/ManualClock.h"
#include "doubles/RecordingAudioOutput.h"
#include "support/TestCharacterFile.h"

#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A fresh windows directory with one character file, MSAgent/Chars/testy.vchar,
// whose frames last 20 ms, and a control whose characters keep the time of a
// ManualClock and speak into a recording instead of the sound device. Time
// moves only when a test moves the clock; what the tests still wait for is the
// drawing and the synthesis on their threads. Call setUp() from init() and
// tearDown() from cleanup().
struct AgentControlFixture {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<velmora::character::AgentControl> control;
    std::shared_ptr<RecordingAudioOutput::Log> audio;
    std::shared_ptr<QSemaphore> synthesised; // one per synthesis finished

    void setUp()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir().mkpath(dir->filePath("MSAgent/Chars")));
        QVERIFY(writeFile(dir->filePath("MSAgent/Chars/testy.vchar"), testCharacterFile(20)));
        clock = std::make_unique<ManualClock>();
        control = std::make_unique<velmora::character::AgentControl>(dir->path());
        // Frames are drawn, and speech synthesised, on the thread pool while
        // the clock stands still.
        clock->setSettle(&ManualClock::settleThreadsAndEvents);
        control->setClock(*clock);
        audio = std::make_shared<RecordingAudioOutput::Log>();
        control->setAudioOutputFactory(RecordingAudioOutput::factory(audio));
        // The voice module's synthesis, as by default, counting what it has done.
        synthesised = std::make_shared<QSemaphore>();
        control->setSpeechSynthesis([done = synthesised](const QString &text,
                                        const velmora::charfile::Voice &voice, const QString &language) {
            velmora::character::VoiceEngine *engine = velmora::character::VoiceModule::shared().engine();
            const velmora::character::SpeechAudio audio = !engine ? velmora::character::SpeechAudio()
                : language.isEmpty()                              ? engine->synthesize(text, voice)
                                     : engine->synthesizeIn(text, language, voice);
            done->release();
            return audio;
        });
    }

    void tearDown()
    {
        control.reset();
        clock.reset();
        dir.reset();
    }

    std::shared_ptr<velmora::character::AgentCharacter> loadTesty()
    {
        control->Load("Pat", "testy.vchar");
        return control->character("Pat");
    }
};
