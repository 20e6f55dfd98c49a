// How long loading a character takes: reading and checking the file, the
// frame cache as loading makes it, Characters.Load as the program calls it;
// and, for comparison, drawing every frame.
#include "character/AgentControl.h"
#include "character/FrameCache.h"
#include "charfile/CharacterFileParser.h"
#include "voice/SpeechSynthesizer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora::character;
using namespace velmora::charfile;
using namespace velmora::voice;

// Qt Test benchmarks: each slot ending in _data adds rows, and QTest runs the slot of the same
// name once per row, with QFETCH reading that row's values.
class bench_CharacterLoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parse_data();
    void parse();
    void parseAndCheck_data();
    void parseAndCheck();
    void renderEveryFrame_data();
    void renderEveryFrame();
    void load_data();
    void load();
    void synthesizeWord();

private:
    QTemporaryDir m_windows; // stands in for the Windows directory, with MSAgent/Chars
};

// QTest runs this once before any benchmark; it copies every .vchar into MSAgent/Chars under the
// temporary directory, where load() then finds them by file name alone.
void bench_CharacterLoad::initTestCase()
{
    QVERIFY(m_windows.isValid());
    const QDir characters(QStringLiteral(VELMORA_CHARACTERS_DIR));
    QVERIFY(QDir(m_windows.path()).mkpath(QStringLiteral("MSAgent/Chars")));
    for (const QString &name : characters.entryList({ QStringLiteral("*.vchar") }, QDir::Files)) {
        QVERIFY(QFile::copy(
            characters.filePath(name), m_windows.filePath(QStringLiteral("MSAgent/Chars/") + name)));
    }
}

void bench_CharacterLoad::parse_data()
{
    QTest::addColumn<QString>("path");
    const QDir characters(QStringLiteral(VELMORA_CHARACTERS_DIR));
    // Sorted by name, so the rows come out in the same order on every run.
    for (const QString &name : characters.entryList({ QStringLiteral("*.vchar") }, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << characters.filePath(name);
}

void bench_CharacterLoad::parse()
{
    QFETCH(QString, path);
    // Only parsing is timed here; the definition is dropped each turn.
    QBENCHMARK
    {
        CharacterFileParser::parseFile(path);
    }
}

void bench_CharacterLoad::parseAndCheck_data()
{
    // Same rows as parse(), so the two timings can be set side by side per file.
    parse_data();
}

void bench_CharacterLoad::parseAndCheck()
{
    QFETCH(QString, path);
    QBENCHMARK
    {
        const CharacterDefinition definition = CharacterFileParser::parseFile(path);
        const FrameCache frames(definition, path);
    }
}

void bench_CharacterLoad::renderEveryFrame_data()
{
    parse_data();
}

void bench_CharacterLoad::renderEveryFrame()
{
    QFETCH(QString, path);
    // Parsed once, outside the timed block, so only building the cache and drawing are measured.
    const CharacterDefinition definition = CharacterFileParser::parseFile(path);
    QBENCHMARK
    {
        FrameCache frames(definition, path);
        for (int i = 0; i < frames.count(); ++i)
            frames.drawNow(i);
    }
}

void bench_CharacterLoad::load_data()
{
    QTest::addColumn<QString>("fileName");
    const QDir characters(QStringLiteral(VELMORA_CHARACTERS_DIR));
    for (const QString &name : characters.entryList({ QStringLiteral("*.vchar") }, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << name;
}

// Characters.Load through the control, as the main window does at start-up.
void bench_CharacterLoad::load()
{
    QFETCH(QString, fileName);
    // One control for all turns; each turn unloads what it loaded, so the name "Pat" is free again
    // for the next Load.
    AgentControl control(m_windows.path());
    QBENCHMARK
    {
        control.Load(QStringLiteral("Pat"), fileName);
        control.Unload(QStringLiteral("Pat"));
    }
}

void bench_CharacterLoad::synthesizeWord()
{
    // A first synthesis outside the timed block, so work done only on the first call does not
    // count.
    SpeechSynthesizer::synthesize(QStringLiteral("warm up"), Voice {});
    QBENCHMARK
    {
        SpeechSynthesizer::synthesize(QStringLiteral("abandon"), Voice {});
    }
}

QTEST_MAIN(bench_CharacterLoad)
#include "bench_characterload.moc"
