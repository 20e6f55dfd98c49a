/*
 * Drives one test character through the real voice module while a manual clock stands in for time
 * and a recording audio output keeps every clip the character plays. initTestCase runs once and,
 * when a language is named for removal, points espeak-ng at a linked copy of the host's data
 * without it. init then builds a fresh character directory, clock, control and audio log for each
 * test, loads and shows "Pat", and cleanup releases them in reverse. The tests check that Hindi is
 * heard while the balloon shows the Roman text and the mouth moves, and that a missing voice only
 * brings a notice in the balloon.
 */
#include "character/AgentCharacter.h"
#include "character/AgentControl.h"
#include "doubles/ManualClock.h"
#include "doubles/RecordingAudioOutput.h"
#include "support/TestCharacterFile.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using velmora::character::AgentCharacter;
using velmora::character::AgentControl;

// A character speaking in another language through the real voice module.
// CTest runs this twice: against the host's espeak-ng voices, and (with
// VELMORA_TEST_VOICES_WITHOUT=hi) against a copy of them that lacks Hindi.
class tst_SpeakIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void hindiIsHeardWhileTheBalloonShowsRoman();
    void missingVoiceIsSaidInTheBalloonAndSilent_data();
    void missingVoiceIsSaidInTheBalloonAndSilent();

private:
    bool hostHasHindi() const;

    // It lives as long as the test object, so the data that ESPEAK_DATA_PATH points at stays on
    // disk for every test.
    QTemporaryDir m_voices; // the copy lacking a language, when asked for
    QString m_without;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<AgentControl> m_control;
    std::shared_ptr<RecordingAudioOutput::Log> m_audio;
    std::shared_ptr<AgentCharacter> m_pat;
};

void tst_SpeakIn::initTestCase()
{
    m_without = qEnvironmentVariable("VELMORA_TEST_VOICES_WITHOUT");
    // An empty variable means the host's voices are used unchanged.
    if (m_without.isEmpty())
        return;
    // espeak-ng reads $ESPEAK_DATA_PATH/espeak-ng-data when it starts, which
    // happens on this process's first synthesis: a linked copy of the host's
    // data without the language's dictionary and voice file.
    const QDir host(QStringLiteral(VELMORA_TEST_ESPEAK_DATA));
    QVERIFY2(host.exists(), VELMORA_TEST_ESPEAK_DATA);
    const QDir copy(m_voices.filePath("espeak-ng-data"));
    // Walks every file and directory below the host data; any entry named the language or the
    // language plus "_dict" is left out, at whatever depth.
    QDirIterator entries(host.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        const QString relative = host.relativeFilePath(entry.filePath());
        if (entry.fileName() == m_without || entry.fileName() == m_without + "_dict")
            continue;
        const QString target = copy.filePath(relative);
        // Directories are recreated as they are met; for a file its parent is made first so that
        // the link has somewhere to go.
        QVERIFY(QDir().mkpath(entry.isDir() ? target : QFileInfo(target).path()));
        // Files become symbolic links to the host's copies, so nothing is duplicated.
        QVERIFY(entry.isDir() || QFile::link(entry.filePath(), target));
    }
    qputenv("ESPEAK_DATA_PATH", m_voices.path().toLocal8Bit());
}

bool tst_SpeakIn::hostHasHindi() const
{
    const QDir host(QStringLiteral(VELMORA_TEST_ESPEAK_DATA));
    // Hindi counts as present only when the host data has hi_dict and this run did not remove
    // "hi".
    return m_without != "hi" && host.exists("hi_dict");
}

void tst_SpeakIn::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(m_dir->filePath("MSAgent/Chars")));
    QVERIFY(writeFile(m_dir->filePath("MSAgent/Chars/testy.vchar"), testCharacterFile(20)));
    m_clock = std::make_unique<ManualClock>();
    m_clock->setSettle(&ManualClock::settleThreadsAndEvents);
    m_control = std::make_unique<AgentControl>(m_dir->path());
    m_control->setClock(*m_clock);
    m_audio = std::make_shared<RecordingAudioOutput::Log>();
    m_control->setAudioOutputFactory(RecordingAudioOutput::factory(m_audio));
    // The control finds testy.vchar by file name alone, so init writes it under MSAgent/Chars
    // inside the root handed to AgentControl.
    m_control->Load("Pat", "testy.vchar");
    m_pat = m_control->character("Pat");
    m_pat->Show();
}

void tst_SpeakIn::cleanup()
{
    // Released in reverse order of creation, so nothing outlives the control, clock or directory
    // it was given.
    m_pat.reset();
    m_control.reset();
    m_clock.reset();
    m_dir.reset();
}

void tst_SpeakIn::hindiIsHeardWhileTheBalloonShowsRoman()
{
    if (!hostHasHindi())
        QSKIP("no Hindi voice here (espeak-ng-data's hi_dict), or this run removed it");
    QSignalSpy drawings(m_pat.get(), &AgentCharacter::drawingChanged);
    QSignalSpy speaking(m_pat.get(), &AgentCharacter::speakingStarted);
    m_pat->SpeakIn("hi", QStringLiteral("पानी"), "paani");
    QVERIFY(m_clock->advanceUntil([&] { return m_pat->currentAnimation() == "Speaking"; }, 5000));
    QCOMPARE(m_pat->balloonText(), "paani");
    // speakingStarted depends on the voice module's own work, so this waits in real time rather
    // than on the manual clock.
    QTRY_VERIFY_WITH_TIMEOUT(!speaking.isEmpty(), 5000);
    QCOMPARE(m_audio->played.size(), 1);
    const int durationMs = m_audio->played.first().durationMs();
    // Real speech of the word takes longer than 200 ms, so a shorter clip would mean almost
    // nothing was synthesized.
    QVERIFY2(durationMs > 200, qPrintable(QString::number(durationMs)));
    // Only the drawings made while the clip plays count: advancing by its duration collects the
    // mouth shapes, and two or more distinct ones show that the mouth moved.
    drawings.clear();
    m_clock->advance(durationMs);
    QSet<int> mouths;
    for (const QList<QVariant> &call : drawings)
        mouths.insert(call.at(0).toInt());
    QVERIFY2(mouths.size() >= 2, "the mouth did not move");
    QCOMPARE(m_pat->balloonText(), "paani");
}

void tst_SpeakIn::missingVoiceIsSaidInTheBalloonAndSilent_data()
{
    QTest::addColumn<QString>("language");
    // No voice speaks "zza"; the second row appears only in the run that removed a language from
    // the copied data.
    QTest::newRow("a language no voice speaks") << "zza";
    if (!m_without.isEmpty())
        QTest::newRow("the language removed from the voices") << m_without;
}

void tst_SpeakIn::missingVoiceIsSaidInTheBalloonAndSilent()
{
    QFETCH(QString, language);
    QSignalSpy spoken(m_pat.get(), &AgentCharacter::spoken);
    QSignalSpy drawings(m_pat.get(), &AgentCharacter::drawingChanged);
    // Asked twice: each request says it once, and neither is heard.
    for (int request = 1; request <= 2; ++request) {
        m_pat->SpeakIn(language, "shabd", "shabd");
        // The balloon first shows something other than the requested text, and that text is the
        // notice about the missing voice.
        QVERIFY(m_clock->advanceUntil(
            [&] { return m_pat->isBalloonShown() && m_pat->balloonText() != "shabd"; }, 5000));
        const QString notice = m_pat->balloonText();
        QVERIFY2(notice.contains("installed"), qPrintable(notice));
        // Cleared after the notice appears, so any drawing that follows would come from mouth
        // movement during the silent request.
        drawings.clear();
        QVERIFY(m_clock->advanceUntil([&] { return spoken.size() == request; }, 10000));
        QCOMPARE(m_pat->balloonText(), notice); // it lingers before it goes
        QVERIFY2(drawings.isEmpty(), "the mouth moved without a voice");
        // The balloon has to close before the second request, so that both requests start from the
        // same state.
        QVERIFY(m_clock->advanceUntil([&] { return !m_pat->isBalloonShown(); }, 5000));
    }
    QVERIFY(m_audio->played.isEmpty());
}

QTEST_MAIN(tst_SpeakIn)
#include "tst_speakin.moc"
