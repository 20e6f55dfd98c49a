/*
 * Tests Morphology, which reads a word-forms text with a [suffixes] section of "part-of-speech
 * ending [replacement]" rules and an [exceptions] section of "form base..." lines, and turns an
 * inflected word into the base forms that a caller's predicate accepts. isBase answers that
 * predicate from the KnownWords table for the parsed sample. Other tests check that lines outside
 * the sections or of the wrong shape are skipped, that a missing file raises an Error naming it,
 * and that the data/wordforms.txt file under VELMORA_SOURCE_DIR resolves common forms.
 */
#include "base/Error.h"
#include "dictionary/Morphology.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using velmora::dictionary::Morphology;

namespace {
const QByteArray SampleForms = "# word forms\n"
                               "[suffixes]\n"
                               "noun s\n"
                               "noun ies y\n"
                               "verb es e\n"
                               "verb es\n"
                               "verb ing e\n"
                               "verb ing\n"
                               "adj er\n"
                               "[exceptions]\n"
                               "went go\n"
                               "geese goose\n"
                               "axes ax axis\n"
                               "worse bad badly\n";

// The words of a small dictionary, each with its parts of speech.
const QHash<QString, QStringList> KnownWords {
    { "go", { "verb" } },
    { "goose", { "noun" } },
    { "axis", { "noun" } },
    { "axe", { "noun", "verb" } },
    { "bad", { "adj" } },
    { "berry", { "noun" } },
    { "hope", { "verb" } },
    { "hop", { "verb" } },
    { "box", { "noun", "verb" } },
    { "tall", { "adj" } },
    { "sing", { "verb" } },
};

// An empty part of speech accepts a known word of any part.
bool isBase(const QString &base, const QString &partOfSpeech)
{
    const auto it = KnownWords.find(base);
    return it != KnownWords.end() && (partOfSpeech.isEmpty() || it->contains(partOfSpeech));
}
} // namespace

class tst_Morphology : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void baseForms_data();
    void baseForms();
    void skipsLinesOutsideTheSections();
    void loadReportsAMissingFile();
    void committedFileResolvesEverydayForms_data();
    void committedFileResolvesEverydayForms();
};

void tst_Morphology::baseForms_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("bases");
    QTest::newRow("exception") << "went" << QStringList { "go" };
    QTest::newRow("exception in any letter case") << "Geese" << QStringList { "goose" };
    // ax is not a known word and is dropped; axis comes from the exception, then axe from the s
    // and es-to-e rules, listed once.
    QTest::newRow("exception keeps only dictionary words") << "axes" << QStringList { "axis", "axe" };
    // badly is not in KnownWords, so only bad remains of the two bases listed.
    QTest::newRow("exception base must be a word") << "worse" << QStringList { "bad" };
    // The noun rule "ies y" cuts ies from berries and adds y, giving berry.
    QTest::newRow("plural ies") << "berries" << QStringList { "berry" };
    // hoping gives hope from "verb ing e" before hop from "verb ing", following the rules' order
    // in the file.
    QTest::newRow("verb ing to e first, both kept") << "hoping" << QStringList { "hope", "hop" };
    QTest::newRow("verb es") << "boxes" << QStringList { "box" };
    QTest::newRow("rule needs the part of speech") << "taller" << QStringList { "tall" };
    // The noun rule turns sings into sing, but sing is only a verb, and no verb rule cuts a plain
    // s.
    QTest::newRow("noun rule does not give a verb") << "sings" << QStringList {};
    QTest::newRow("verb rule gives a verb") << "singing" << QStringList { "sing" };
    // Cutting s leaves an empty stem, which gives no base.
    QTest::newRow("nothing left after the ending") << "s" << QStringList {};
    QTest::newRow("unknown word") << "zzqqxx" << QStringList {};
    // No ending or exception matches go, and the word itself is not returned.
    QTest::newRow("a base form gives nothing") << "go" << QStringList {};
}

void tst_Morphology::baseForms()
{
    QFETCH(QString, word);
    QFETCH(QStringList, bases);
    const Morphology forms(SampleForms);
    QCOMPARE(forms.baseForms(word, isBase), bases);
}

void tst_Morphology::skipsLinesOutsideTheSections()
{
    // The first line comes before any section; "noun" has too few fields and "noun a b c" too
    // many; "verb ing" is under an unknown section; "geese" has no base.
    const Morphology forms("went go\n"
                           "[suffixes]\n"
                           "noun\n"
                           "noun a b c\n"
                           "[other]\n"
                           "verb ing\n"
                           "[exceptions]\r\n"
                           "geese\n"
                           "children child\r\n");
    // Of the lines after the header, only "children child" is kept, and its CR ending, like the
    // header's, does not stop it being read.
    QCOMPARE(forms.suffixRuleCount(), 0);
    QCOMPARE(forms.exceptionCount(), 1);
    QCOMPARE(forms.baseForms("children", [](const QString &, const QString &) { return true; }),
        QStringList { "child" });
    // Even a predicate that accepts every base finds nothing for went, so the line before any
    // section was not read as an exception.
    QCOMPARE(forms.baseForms("went", [](const QString &, const QString &) { return true; }), QStringList {});
}

void tst_Morphology::loadReportsAMissingFile()
{
    // A fresh temporary directory is empty, so the file is certainly absent.
    QTemporaryDir dir;
    try {
        Morphology::load(dir.filePath("wordforms.txt"));
        QFAIL("a missing file loaded");
    } catch (const Error &error) {
        // The description must name the file, so a user can tell which file is missing.
        QVERIFY2(error.description().contains("wordforms.txt"), qPrintable(error.description()));
    }
}

void tst_Morphology::committedFileResolvesEverydayForms_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("base");
    QTest::newRow("went") << "went"
                          << "go";
    QTest::newRow("children") << "children"
                              << "child";
    QTest::newRow("ran") << "ran"
                         << "run";
    QTest::newRow("feet") << "feet"
                          << "foot";
    QTest::newRow("mice") << "mice"
                          << "mouse";
    QTest::newRow("regular plural") << "tables"
                                    << "table";
}

void tst_Morphology::committedFileResolvesEverydayForms()
{
    QFETCH(QString, word);
    QFETCH(QString, base);
    // The file path comes from VELMORA_SOURCE_DIR, which the test run must set.
    QFile file(qEnvironmentVariable("VELMORA_SOURCE_DIR") + "/data/wordforms.txt");
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const Morphology forms(file.readAll());
    // These counts are lower bounds on a real word list; the sample above has 7 rules and 4
    // exceptions.
    QVERIFY(forms.exceptionCount() > 500);
    QVERIFY(forms.suffixRuleCount() > 10);
    // Only the expected base is a word here: this checks the file, not the dictionary.
    const QStringList bases
        = forms.baseForms(word, [&](const QString &b, const QString &) { return b == base; });
    // tables reaches table through a rule that cuts s, the others through exceptions.
    QVERIFY2(bases.contains(base), qPrintable(bases.join(',')));
}

QTEST_APPLESS_MAIN(tst_Morphology)
#include "tst_morphology.moc"
