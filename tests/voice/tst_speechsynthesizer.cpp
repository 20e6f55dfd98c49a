/*
 * Checks that the static speech synthesizer turns text and a voice into raw 16-bit samples with a
 * sample rate and a list of mouth cues. Each slot calls synthesize directly. The checks are chosen
 * to hold for any voice the host has: some loud samples, durations that grow with more words or a
 * slower rate, and cues in time order that end closed. The last slot runs the same call on four
 * threads at once and compares each length with one made alone, so output mixed up between
 * concurrent calls shows as a large difference.
 */
#include "voice/SpeechSynthesizer.h"

#include <QTest>

#include <thread>

using velmora::character::SpeechAudio;
using velmora::charfile::Voice;
using velmora::voice::SpeechSynthesizer;

class tst_SpeechSynthesizer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordLastsAsLongAsSpokenWord_data();
    void wordLastsAsLongAsSpokenWord();
    void mouthCuesFollowTheSpeech();
    void slowerRateTakesLonger();
    void unknownVoiceStillSpeaks();
    void callsFromManyThreadsTakeTurns();
};

void tst_SpeechSynthesizer::wordLastsAsLongAsSpokenWord_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<QString>("word");
    // Whichever of these voices the host has (espeak-ng falls back to its
    // default for one it lacks), and however long its words last: speech
    // that is not silence, and three words last longer than one.
    QTest::newRow("plain English") << "en"
                                   << "abandon";
    QTest::newRow("British with a variant") << "en-gb-x-rp+m3"
                                            << "abandon";
    QTest::newRow("American with a variant") << "en-us+f3"
                                             << "dictionary";
}

void tst_SpeechSynthesizer::wordLastsAsLongAsSpokenWord()
{
    QFETCH(QString, voice);
    QFETCH(QString, word);
    const SpeechAudio audio = SpeechSynthesizer::synthesize(word, Voice { voice, 50, 175 });
    QVERIFY(audio.sampleRate > 0);
    // Samples are held as raw bytes, two per 16-bit sample, so an odd byte count would leave half
    // a sample.
    QCOMPARE(audio.samples.size() % 2, 0);
    QVERIFY(audio.durationMs() > 0);
    // Not silence: some sample is loud.
    const auto *samples = reinterpret_cast<const qint16 *>(audio.samples.constData());
    // A sample counts as loud when its magnitude passes 1000, which near-silent output would not
    // reach.
    QVERIFY(std::any_of(samples, samples + audio.sampleCount(), [](qint16 s) { return std::abs(s) > 1000; }));
    const SpeechAudio thrice
        = SpeechSynthesizer::synthesize(QStringList(3, word).join(' '), Voice { voice, 50, 175 });
    // The bar is twice one word, not three times, so the way the words are run together cannot
    // fail the test. For example, a 600 ms word needs its three-word run to last more than 1200
    // ms.
    QVERIFY2(thrice.durationMs() > 2 * audio.durationMs(),
        qPrintable(QString("%1 ms against %2 ms").arg(thrice.durationMs()).arg(audio.durationMs())));
}

void tst_SpeechSynthesizer::mouthCuesFollowTheSpeech()
{
    const SpeechAudio audio = SpeechSynthesizer::synthesize("abandon", Voice {});
    QVERIFY(audio.mouth.size() >= 5); // a-b-a-n-d-o-n
    int last = 0;
    bool opens = false;
    for (const SpeechAudio::MouthCue &cue : audio.mouth) {
        // Cues must not go back in time and must fall within the audio. Openness runs from 0 to 2,
        // and at least one cue must reach 2.
        QVERIFY(cue.atMs >= last);
        QVERIFY(cue.atMs <= audio.durationMs());
        QVERIFY(cue.openness >= 0 && cue.openness <= 2);
        opens = opens || cue.openness == 2;
        last = cue.atMs;
    }
    QVERIFY(opens);
    QCOMPARE(audio.mouth.last().openness, 0); // the mouth closes at the end
}

void tst_SpeechSynthesizer::slowerRateTakesLonger()
{
    const SpeechAudio slow = SpeechSynthesizer::synthesize("pronunciation", Voice { "en", 50, 90 });
    const SpeechAudio fast = SpeechSynthesizer::synthesize("pronunciation", Voice { "en", 50, 400 });
    // A rate of 90 is over four times slower than 400, but only half as long again is asked. In
    // integer arithmetic, a fast run of 400 ms needs a slow run above 600 ms.
    QVERIFY(slow.durationMs() > fast.durationMs() * 3 / 2);
}

void tst_SpeechSynthesizer::unknownVoiceStillSpeaks()
{
    // A voice name no host has must still give sound and mouth cues, through the fallback
    // described in the data rows.
    const SpeechAudio audio = SpeechSynthesizer::synthesize("hello", Voice { "xx-nosuchvoice", 50, 175 });
    QVERIFY(audio.durationMs() > 0);
    QVERIFY(!audio.mouth.isEmpty());
}

void tst_SpeechSynthesizer::callsFromManyThreadsTakeTurns()
{
    const Voice voice { "en-us", 60, 160 };
    // The reference length is taken on the test thread before any other thread starts.
    const qsizetype expected = SpeechSynthesizer::synthesize("meaning", voice).sampleCount();
    QList<qsizetype> counts(4);
    std::vector<std::thread> threads;
    for (qsizetype i = 0; i < counts.size(); ++i)
        threads.emplace_back(
            [&, i] { counts[i] = SpeechSynthesizer::synthesize("meaning", voice).sampleCount(); });
    for (std::thread &t : threads)
        t.join();
    // espeak-ng varies the length of the same word by a few samples; words
    // mixed up between threads would differ by far more.
    for (qsizetype count : counts)
        QVERIFY2(std::abs(count - expected) < expected / 50, qPrintable(QString::number(count)));
}

QTEST_APPLESS_MAIN(tst_SpeechSynthesizer)
#include "tst_speechsynthesizer.moc"
