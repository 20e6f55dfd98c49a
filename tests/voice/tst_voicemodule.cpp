/*
 * Loads the speech module through VoiceModule and checks both outcomes. From the default path, it
 * expects an engine that synthesizes audio and creates an output, and the same engine pointer on a
 * second call. From a path with no file, or with a file that is not a library, it expects a null
 * engine and exactly one warning across two calls.
 */
#include "character/VoiceEngine.h"
#include "character/VoiceModule.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using velmora::character::SpeechAudio;
using velmora::character::VoiceEngine;
using velmora::character::VoiceModule;
using velmora::charfile::Voice;

// The speech module is loaded at run time: the build puts it where the
// program looks, and a module that cannot be loaded leaves the characters
// silent with one warning.
class tst_VoiceModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtModuleSpeaks();
    void unusableModuleIsReportedOnce_data();
    void unusableModuleIsReportedOnce();
};

void tst_VoiceModule::builtModuleSpeaks()
{
    VoiceModule module;
    VoiceEngine *engine = module.engine();
    // On failure the message is the path that was tried, so a run that cannot find the module says
    // where it looked.
    QVERIFY2(engine, qPrintable(VoiceModule::defaultPath()));
    QCOMPARE(module.engine(), engine);
    const SpeechAudio audio = engine->synthesize("abandon", Voice());
    QVERIFY(audio.sampleRate > 0);
    QVERIFY(audio.durationMs() > 0);
    QVERIFY(!audio.mouth.isEmpty());
    QVERIFY(engine->createOutput() != nullptr);
}

void tst_VoiceModule::unusableModuleIsReportedOnce_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a library") << QByteArray("this is not a shared library\n");
}

void tst_VoiceModule::unusableModuleIsReportedOnce()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath("velmora-voice.so");
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    VoiceModule module(path);
    // ignoreMessage takes the one expected warning, and failOnWarning fails the test on any other.
    // So the second engine() call below must stay silent.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^characters will not speak: .+"));
    QTest::failOnWarning(QRegularExpression(".*"));
    QVERIFY(!module.engine());
    QVERIFY(!module.engine());
}

QTEST_GUILESS_MAIN(tst_VoiceModule)
#include "tst_voicemodule.moc"
