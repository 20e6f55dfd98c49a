// velmora-dicbuild rebuilds data/Complete.dic and data/Devanagari.txt byte
// for byte from the Debian packages dict-freedict-eng-hin and wordnet-base;
// skipped when they are not installed.

#include "ToolsTestSupport.h"

#include "tools/DictionaryBuilder.h"
#include "tools/WordFormsBuilder.h"

#include <QFile>
#include <QTest>

using velmora::dicbuild::buildDictionary;
using velmora::dicbuild::BuildReport;
using velmora::dicbuild::BuildSources;
using velmora::dicbuild::DictionaryFiles;

class tst_DicRegen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rebuildsTheCommittedFilesByteForByte();
    void buildsTheSameBytesTwice();
    void rebuildsTheCommittedWordFormsByteForByte();
};

static bool sourcesInstalled(const BuildSources &s)
{
    return QFile::exists(QString::fromStdString(s.indexPath))
        && QFile::exists(QString::fromStdString(s.dictPath))
        && QFile::exists(QString::fromStdString(s.wordnetDir + "/cntlist.rev"));
}

static BuildSources repositorySources();

// One build serves both tests: a build takes tens of seconds (hunspell's
// suggestions), minutes under the sanitizers.
static const DictionaryFiles &builtOnce(BuildReport &report)
{
    static BuildReport first;
    static const DictionaryFiles built = buildDictionary(repositorySources(), &first);
    report = first;
    return built;
}

static BuildSources repositorySources()
{
    BuildSources sources;
    sources.overlayPath = (toolstest::sourceDir() + u"/data/everyday-overlay.tsv"_qs).toStdString();
    sources.householdPath = (toolstest::sourceDir() + u"/data/household-words.tsv"_qs).toStdString();
    sources.spellingReviewPath = (toolstest::sourceDir() + u"/data/spelling-review.tsv"_qs).toStdString();
    return sources;
}

void tst_DicRegen::rebuildsTheCommittedFilesByteForByte()
{
    const BuildSources sources = repositorySources();
    if (!sourcesInstalled(sources))
        QSKIP("dict-freedict-eng-hin or wordnet-base is not installed (apt-get install dict-freedict-eng-hin "
              "wordnet-base): cannot regenerate data/Complete.dic");
    BuildReport report;
    const DictionaryFiles &built = builtOnce(report);
    // Rebuilt together, so that one is never committed without the other.
    for (const auto &[path, bytes] : { std::pair { u"data/Complete.dic"_qs, &built.dictionary },
             std::pair { u"data/Devanagari.txt"_qs, &built.devanagari } }) {
        const QByteArray committed = toolstest::readSourceFile(path);
        QVERIFY2(!committed.isEmpty(), qPrintable(path + u" is missing"_qs));
        const QByteArray rebuilt = QByteArray::fromStdString(*bytes);
        if (rebuilt == committed)
            continue;
        qsizetype at = 0;
        while (at < rebuilt.size() && at < committed.size() && rebuilt.at(at) == committed.at(at))
            ++at;
        const qsizetype lineStart = committed.lastIndexOf('\n', at) + 1;
        QFAIL(qPrintable(
            u"the rebuilt file differs from %1 at byte %2 (sizes %3 and %4):\n"
            "committed: %5\nrebuilt:   %6\nRun: cmake --build build --target rebuild-dictionary"_qs.arg(path)
                .arg(at)
                .arg(committed.size())
                .arg(rebuilt.size())
                .arg(QString::fromUtf8(committed.mid(lineStart, 160)),
                    QString::fromUtf8(rebuilt.mid(lineStart, 160)))));
    }
    QCOMPARE(report.letters.size(), 25u);
    // Long a written "aa" where the light spelling would make two words
    // one (maarna, marna): what is left are words apart only in retroflex
    // letters, which everyday Roman Hindi does not tell apart.
    qInfo("Roman forms of the listed meanings shared by two Hindi words: %d, %d beyond retroflex pairs; "
          "overlay lines applied %d, stale %d; examples from WordNet %d",
        report.collidingSpellings, report.collidingBeyondRetroflex, report.overlayChanged,
        static_cast<int>(report.staleOverlayLines.size()), report.examplesFromWordNet);
    // Left beyond them: कि and की (both ki), माँ and मान (maan), ऑफ and ओफ
    // (oph), रटना and रत्न (ratna), and one pair among the headwords chosen
    // by usefulness.
    QVERIFY(report.collidingBeyondRetroflex <= 5);
    QVERIFY(report.collidingSpellings <= 52);
    // One house spelling per Hindi word (shaadi, jahaaz, saaf, zor): what is
    // left are pairs of distinct words (maara, nata) and rare nukta pairs.
    QVERIFY2(
        report.twoSpellings.size() <= 20, "Hindi words written two ways: see velmora-dicbuild --verbose");
    QVERIFY2(
        report.overlayDrift.empty(), "an overlay word is spelled two ways: see velmora-dicbuild's output");
    // Examples: a lower-case word both spellers reject was in 1,034 of
    // them, and 380 had three words or fewer (as written: "don't" is one).
    QVERIFY(report.examples.leftMisspelt <= 150);
    QVERIFY(report.examples.leftFragments < 100);
    QVERIFY(report.overlayChanged >= 570);
    QVERIFY2(report.householdMissing.empty(), "a household word has no line: see velmora-dicbuild's output");
    QVERIFY2(
        report.staleOverlayLines.empty(), "an overlay line changes nothing: see velmora-dicbuild's output");
    QCOMPARE(report.devanagariIncomplete, 0); // every sense and word has its Devanagari
}

void tst_DicRegen::buildsTheSameBytesTwice()
{
    const BuildSources sources = repositorySources();
    if (!sourcesInstalled(sources))
        QSKIP("dict-freedict-eng-hin or wordnet-base is not installed: nothing to build");
    BuildReport report;
    QVERIFY(builtOnce(report) == buildDictionary(sources));
}

// data/wordforms.txt comes from WordNet's exception lists and the committed
// Complete.dic; a changed dictionary needs new word forms too.
void tst_DicRegen::rebuildsTheCommittedWordFormsByteForByte()
{
    const BuildSources sources;
    if (!QFile::exists(QString::fromStdString(sources.wordnetDir + "/verb.exc")))
        QSKIP("wordnet-base is not installed: cannot regenerate data/wordforms.txt");
    const QByteArray committed = toolstest::readSourceFile(u"data/wordforms.txt"_qs);
    QVERIFY2(!committed.isEmpty(), "data/wordforms.txt is missing");
    const QByteArray rebuilt = QByteArray::fromStdString(velmora::dicbuild::buildWordForms(
        sources.wordnetDir, (toolstest::sourceDir() + u"/data/Complete.dic"_qs).toStdString()));
    QVERIFY2(rebuilt == committed,
        "the rebuilt word forms differ from data/wordforms.txt. Run: cmake --build build --target "
        "rebuild-dictionary");
}

QTEST_GUILESS_MAIN(tst_DicRegen)
#include "tst_dicregen.moc"
