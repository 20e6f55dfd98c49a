/*
 * Tests the two LipSync functions that turn speech into mouth frames. mouthFrames follows the
 * timed openness cues of a SpeechAudio, and mouthFramesByTiming cycles through the mouths for a
 * time worked out from the text alone. Helpers build silent audio of a given length and write a
 * frame list as "drawing:duration" pairs, so each expectation fits on one line.
 */
#include "character/LipSync.h"

#include <QTest>

using velmora::character::SpeechAudio;
using Frame = velmora::charfile::CharacterDefinition::Frame;
namespace LipSync = velmora::character::LipSync;

Q_DECLARE_METATYPE(QList<Frame>)

namespace {

// Three mouths, closed to wide open, as drawings 10, 11 and 12.
const QList<Frame> Mouths { { 10, 40 }, { 11, 40 }, { 12, 40 } };

SpeechAudio speech(int durationMs, const QList<SpeechAudio::MouthCue> &cues)
{
    SpeechAudio audio;
    audio.sampleRate = 1000;
    // At 1000 samples a second, durationMs * 2 zero bytes last durationMs milliseconds if each
    // sample takes two bytes, and the checked totals rely on that.
    audio.samples = QByteArray(durationMs * 2, '\0');
    audio.mouth = cues;
    return audio;
}

// For example, frames 12/100 and 10/50 give "12:100 10:50".
QString shown(const QList<Frame> &frames)
{
    QStringList parts;
    for (const Frame &frame : frames)
        parts.append(QString("%1:%2").arg(frame.drawing).arg(frame.durationMs));
    return parts.join(' ');
}

} // namespace

// The mouth frames of speech: pure functions from the speech to frames.
class tst_LipSync : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mouthFollowsTheCues_data();
    void mouthFollowsTheCues();
    void withoutVoiceTheMouthMovesForAboutTheText_data();
    void withoutVoiceTheMouthMovesForAboutTheText();
};

void tst_LipSync::mouthFollowsTheCues_data()
{
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<QList<SpeechAudio::MouthCue>>("cues");
    QTest::addColumn<QString>("frames");
    // Cues are pairs of a time in ms and an openness index into Mouths. Index 2 from 0 ms gives 12
    // until 100, index 1 gives 11 until 250, and the last frame is closed for 300 - 250 = 50 ms.
    QTest::newRow("open, half, closed")
        << 300 << QList<SpeechAudio::MouthCue> { { 0, 2 }, { 100, 1 }, { 250, 0 } } << "12:100 11:150 10:50";
    QTest::newRow("starts closed until the first cue")
        << 200 << QList<SpeechAudio::MouthCue> { { 50, 2 } } << "10:50 12:150";
    QTest::newRow("the same mouth twice is one frame")
        << 200 << QList<SpeechAudio::MouthCue> { { 0, 1 }, { 80, 1 } } << "11:200";
    // Of these three cues, only a closed mouth for the whole 100 ms is expected.
    QTest::newRow("cues out of order or late are held to the speech")
        << 100 << QList<SpeechAudio::MouthCue> { { 60, 2 }, { 20, 0 }, { 500, 1 } } << "10:100";
    // Openness 7 is past the last mouth, yet drawing 12, the widest, is shown.
    QTest::newRow("openness beyond wide") << 100 << QList<SpeechAudio::MouthCue> { { 0, 7 } } << "12:100";
    // Even with no speech, one closed frame of 1 ms comes out.
    QTest::newRow("no speech still shows a closed mouth") << 0 << QList<SpeechAudio::MouthCue> {} << "10:1";
}

void tst_LipSync::mouthFollowsTheCues()
{
    QFETCH(int, durationMs);
    QFETCH(QList<SpeechAudio::MouthCue>, cues);
    QFETCH(QString, frames);
    const QList<Frame> result = LipSync::mouthFrames(Mouths, speech(durationMs, cues));
    int total = 0;
    for (const Frame &frame : result)
        total += frame.durationMs;
    // The durations must add up to the speech, or to 1 ms when it is empty.
    QCOMPARE(total, std::max(durationMs, 1));
    QCOMPARE(shown(result), frames);
}

void tst_LipSync::withoutVoiceTheMouthMovesForAboutTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("atMostMs");
    // With no voice, "hi" still gets 600 ms; 20 letters get 20 x 90 = 1800 ms; 5000 letters are
    // cut off at 6000 ms. The 40 ms of slack is one mouth frame's length.
    QTest::newRow("a short word still moves") << "hi" << 600 << 600 + 40;
    QTest::newRow("ninety milliseconds a letter") << QString(20, 'a') << 1800 << 1800 + 40;
    QTest::newRow("a long text is cut off") << QString(5000, 'a') << 6000 << 6000 + 40;
}

void tst_LipSync::withoutVoiceTheMouthMovesForAboutTheText()
{
    QFETCH(QString, text);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);
    const QList<Frame> frames = LipSync::mouthFramesByTiming(Mouths, text);
    int total = 0;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        // The mouths are shown in order and wrap round, for example frame 4 uses Mouths[1].
        QCOMPARE(frames.at(i).drawing, Mouths.at(i % Mouths.size()).drawing); // in turn
        total += frames.at(i).durationMs;
    }
    QVERIFY2(total >= atLeastMs && total < atMostMs, qPrintable(QString::number(total)));
}

QTEST_APPLESS_MAIN(tst_LipSync)
#include "tst_lipsync.moc"
