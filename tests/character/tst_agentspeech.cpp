#include "character/SpeechBalloon.h"
#include "support/AgentControlFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using velmora::character::AgentCharacter;

namespace {

// Waits for the synthesis threads, then lets what they sent back run: a
// result reaches its character in two turns of the event loop.
bool settleSynthesis()
{
    if (!QThreadPool::globalInstance()->waitForDone(5000))
        return false;
    for (int turn = 0; turn < 2; ++turn)
        QCoreApplication::processEvents();
    return true;
}

} // namespace

// What a character says: the balloon, the voice, the mouth that moves with
// it, and what stops or unloads it halfway. CTest runs it twice: with the
// host's espeak-ng voices, and with a copy lacking Hindi.
class tst_AgentSpeech : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void speakShowsBalloonAndMovesTheMouth_data();
    void speakShowsBalloonAndMovesTheMouth();
    void speechNeverStartsInsideTheCall();
    void stopSilencesSpeech();
    void unloadWhileSynthesisingIsSafe();
    void screenReadersReadTheNameAndTheWords();
    void missingVoiceIsSaidInTheBalloonAndSilent_data();
    void missingVoiceIsSaidInTheBalloonAndSilent();

private:
    AgentControlFixture f;
    QTemporaryDir m_voices; // the host's voices less one language, when asked for
    QString m_without = qEnvironmentVariable("VELMORA_TEST_VOICES_WITHOUT");
};

void tst_AgentSpeech::initTestCase()
{
    if (m_without.isEmpty())
        return;
    // espeak-ng reads $ESPEAK_DATA_PATH/espeak-ng-data when it starts, on this
    // process's first synthesis: a linked copy of the host's data without
    // the language's dictionary and voice file.
    const QDir host(QStringLiteral(VELMORA_TEST_ESPEAK_DATA));
    QVERIFY2(host.exists(), VELMORA_TEST_ESPEAK_DATA);
    const QDir copy(m_voices.filePath("espeak-ng-data"));
    QDirIterator entries(host.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        const QString relative = host.relativeFilePath(entry.filePath());
        if (entry.fileName() == m_without || entry.fileName() == m_without + "_dict")
            continue;
        const QString target = copy.filePath(relative);
        QVERIFY(QDir().mkpath(entry.isDir() ? target : QFileInfo(target).path()));
        QVERIFY(entry.isDir() || QFile::link(entry.filePath(), target));
    }
    qputenv("ESPEAK_DATA_PATH", m_voices.path().toLocal8Bit());
}

void tst_AgentSpeech::speakShowsBalloonAndMovesTheMouth_data()
{
    QTest::addColumn<QString>("language"); // empty: the character's own voice
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("shown");
    QTest::newRow("English") << ""
                             << "abandon"
                             << "abandon";
    // Hindi is heard in Devanagari while the balloon shows it in Roman letters.
    QTest::newRow("Hindi") << "hi" << QStringLiteral("पानी") << "paani";
}

void tst_AgentSpeech::speakShowsBalloonAndMovesTheMouth()
{
    QFETCH(QString, language);
    QFETCH(QString, words);
    QFETCH(QString, shown);
    if (language == "hi" && (m_without == "hi" || !QDir(VELMORA_TEST_ESPEAK_DATA).exists("hi_dict")))
        QSKIP("no Hindi voice here (espeak-ng-data's hi_dict), or this run removed it");
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QSignalSpy spoken(pat.get(), &AgentCharacter::spoken);
    QSignalSpy drawings(pat.get(), &AgentCharacter::drawingChanged);
    QSignalSpy speaking(pat.get(), &AgentCharacter::speakingStarted);
    pat->Show();
    pat->GestureAt(1, 2);
    if (language.isEmpty())
        pat->Speak(words);
    else
        pat->SpeakIn(language, words, shown);
    QCOMPARE(pat->queuedAnimations(), QStringList({ "GestureLeft", "Speaking" }));
    QVERIFY(f.clock->advanceUntil([&] { return pat->currentAnimation() == "Speaking"; }, 5000));
    QVERIFY(pat->isBalloonShown());
    QCOMPARE(pat->balloonText(), shown);

    // The voice comes from the synthesis thread, through the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!speaking.isEmpty(), 5000);
    drawings.clear();
    QCOMPARE(f.audio->played.size(), 1);
    const int durationMs = f.audio->played.first().durationMs();
    QVERIFY2(durationMs > 200, qPrintable(QString::number(durationMs)));
    // The mouth moves for as long as the sound lasts, and the word ends with it.
    f.clock->advance(durationMs - 1);
    QCOMPARE(spoken.size(), 0);
    f.clock->advance(1);
    QCOMPARE(spoken.size(), 1);
    QCOMPARE(spoken.at(0).at(0).toString(), words);
    QSet<int> mouths;
    for (const QList<QVariant> &call : drawings)
        mouths.insert(call.at(0).toInt());
    QVERIFY2(mouths.size() >= 2, "the mouth did not move");

    // The word goes; the balloon lingers a moment with what it showed, then goes too.
    QCOMPARE(pat->currentAnimation(), QString());
    QVERIFY(pat->isBalloonShown());
    QCOMPARE(pat->balloonText(), shown);
    const auto spokenAt = f.clock->now();
    QVERIFY(f.clock->advanceUntil([&] { return !pat->isBalloonShown(); }, 5000));
    QVERIFY(f.clock->now() > spokenAt);
}

void tst_AgentSpeech::speechNeverStartsInsideTheCall()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QSignalSpy speaking(pat.get(), &AgentCharacter::speakingStarted);
    // A word synthesises in about a millisecond, often before Speak has
    // even returned; its sound must still wait for the event loop.
    for (int i = 0; i < 20; ++i) {
        const qsizetype before = speaking.size();
        pat->Speak("go");
        QVERIFY(f.synthesised->tryAcquire(1, 5000));
        pat->Speak("again");
        QCOMPARE(speaking.size(), before);
        QVERIFY(speaking.wait(5000));
        pat->Stop();
    }
    QCOMPARE(f.audio->played.size(), 20);
}

void tst_AgentSpeech::stopSilencesSpeech()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QSignalSpy spoken(pat.get(), &AgentCharacter::spoken);
    QSignalSpy speaking(pat.get(), &AgentCharacter::speakingStarted);
    pat->Speak("abandon the ship before the storm");
    QVERIFY(speaking.wait(5000));
    const int stopsBefore = f.audio->stops;
    pat->Stop();
    QVERIFY(!pat->isBalloonShown());
    QVERIFY(f.audio->stops > stopsBefore);
    f.clock->advance(10000); // longer than the words would have lasted
    QCOMPARE(spoken.size(), 0);
    QCOMPARE(pat->currentAnimation(), QString());
}

void tst_AgentSpeech::unloadWhileSynthesisingIsSafe()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    pat->Speak("abandon");
    pat->Speak("again");
    f.control->Unload("Pat");
    QVERIFY(settleSynthesis()); // the synthesis finishes on its thread and finds nobody
    QCOMPARE(f.synthesised->available(), 1); // the first word; the second never started
    f.clock->advance(10000);
    QVERIFY(f.audio->played.isEmpty());
}

void tst_AgentSpeech::screenReadersReadTheNameAndTheWords()
{
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    QWidget *window = pat->characterWindow();
    QCOMPARE(window->accessibleName(), QString("Testy"));
    pat->Show();
    pat->Speak("abandon");
    QVERIFY(f.clock->advanceUntil([&] { return pat->currentAnimation() == "Speaking"; }, 5000));
    QCOMPARE(window->accessibleDescription(), QString("abandon"));
    velmora::character::SpeechBalloon *balloon = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *b = qobject_cast<velmora::character::SpeechBalloon *>(top); b && b->isVisible())
            balloon = b;
    }
    QVERIFY(balloon);
    QCOMPARE(QAccessible::queryAccessibleInterface(balloon)->text(QAccessible::Name), QString("abandon"));
    // Once the balloon is gone, the character says nothing any more.
    pat->Stop();
    QVERIFY(!balloon->isVisible());
    QCOMPARE(window->accessibleDescription(), QString());
}

void tst_AgentSpeech::missingVoiceIsSaidInTheBalloonAndSilent_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("a language no voice speaks") << "zza";
    if (!m_without.isEmpty())
        QTest::newRow("the language removed from the voices") << m_without;
}

void tst_AgentSpeech::missingVoiceIsSaidInTheBalloonAndSilent()
{
    QFETCH(QString, language);
    const std::shared_ptr<AgentCharacter> pat = f.loadTesty();
    pat->Show();
    QSignalSpy spoken(pat.get(), &AgentCharacter::spoken);
    QSignalSpy drawings(pat.get(), &AgentCharacter::drawingChanged);
    // Asked twice: each request says it once, and neither is heard.
    for (int request = 1; request <= 2; ++request) {
        pat->SpeakIn(language, "shabd", "shabd");
        QVERIFY(f.clock->advanceUntil(
            [&] { return pat->isBalloonShown() && pat->balloonText() != "shabd"; }, 5000));
        const QString notice = pat->balloonText();
        QVERIFY2(notice.contains("installed"), qPrintable(notice));
        drawings.clear();
        QVERIFY(f.clock->advanceUntil([&] { return spoken.size() == request; }, 10000));
        QCOMPARE(pat->balloonText(), notice); // it lingers before it goes
        QVERIFY2(drawings.isEmpty(), "the mouth moved without a voice");
        QVERIFY(f.clock->advanceUntil([&] { return !pat->isBalloonShown(); }, 5000));
    }
    QVERIFY(f.audio->played.isEmpty());
}

QTEST_MAIN(tst_AgentSpeech)
#include "tst_agentspeech.moc"
