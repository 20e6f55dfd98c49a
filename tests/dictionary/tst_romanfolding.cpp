/*
 * Tests RomanFolding::fold, which maps romanized Hindi spellings to one lower-case form, merging
 * long vowels, w with v, z with j, ph with f and doubled letters, and foldedWords, which cuts text
 * at spaces and marks and folds each word. The rows also pin down pairs that must fold apart, so
 * folding does not merge different words.
 */
#include "dictionary/RomanFolding.h"

#include <QTest>

using namespace velmora;
namespace RomanFolding = velmora::dictionary::RomanFolding;

class tst_RomanFolding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spellingVariantsFoldAlike_data();
    void spellingVariantsFoldAlike();
    void differentWordsStayApart_data();
    void differentWordsStayApart();
    void foldedWords_data();
    void foldedWords();
};

void tst_RomanFolding::spellingVariantsFoldAlike_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("folded");
    QTest::newRow("aa/a") << "paani"
                          << "pani"
                          << "pani";
    QTest::newRow("ee/i") << "neer"
                          << "nir"
                          << "nir";
    QTest::newRow("oo/u") << "phool"
                          << "ful"
                          << "ful";
    QTest::newRow("w/v") << "hawa"
                         << "hava"
                         << "hava";
    QTest::newRow("z/j") << "zameen"
                         << "jamin"
                         << "jamin";
    QTest::newRow("ph/f") << "phal"
                          << "fal"
                          << "fal";
    QTest::newRow("doubled consonant") << "patta"
                                       << "pata"
                                       << "pata";
    // kafi results only if ph becomes f and the doubled ff is then cut to one.
    QTest::newRow("doubled consonant after ph") << "kaphphi"
                                                << "kafi"
                                                << "kafi";
    QTest::newRow("letter case") << "PAANI"
                                 << "Pani"
                                 << "pani";
    QTest::newRow("ii and uu") << "piina"
                               << "pina"
                               << "pina";
    // A run of four a letters folds to one, not to two.
    QTest::newRow("long run of a") << "haaaan"
                                   << "han"
                                   << "han";
    // The i from ee and the i after it merge, giving pi.
    QTest::newRow("ee next to i") << "peei"
                                  << "pi"
                                  << "pi";
}

void tst_RomanFolding::spellingVariantsFoldAlike()
{
    QFETCH(QString, one);
    QFETCH(QString, other);
    QFETCH(QString, folded);
    // Both spellings are compared to a fixed form, not just to each other, so fold's exact output
    // is part of the test.
    QCOMPARE(RomanFolding::fold(one), folded);
    QCOMPARE(RomanFolding::fold(other), folded);
}

void tst_RomanFolding::differentWordsStayApart_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    QTest::newRow("pani and pana") << "pani"
                                   << "pana";
    QTest::newRow("a single e is not i") << "dena"
                                         << "dina";
    QTest::newRow("a single o is not u") << "kona"
                                         << "kuna";
    // h alone is kept; only the pair ph becomes f.
    QTest::newRow("h alone is not ph") << "hal"
                                       << "fal";
    // In pahal the p and h are apart, so no f is formed.
    QTest::newRow("p before h only") << "pahal"
                                     << "fal";
}

void tst_RomanFolding::differentWordsStayApart()
{
    QFETCH(QString, one);
    QFETCH(QString, other);
    // Only inequality is checked; the folded forms themselves are left open.
    QVERIFY(RomanFolding::fold(one) != RomanFolding::fold(other));
}

void tst_RomanFolding::foldedWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("senses and notes")
        << "paani, jal; (sharir ka) drav" << QStringList { "pani", "jal", "sharir", "ka", "drav" };
    // chhod folds to chod because hh is a doubled letter.
    QTest::newRow("hyphen and slash cut words")
        << "chhod-dena/tyagna" << QStringList { "chod", "dena", "tyagna" };
    QTest::newRow("nothing but marks") << " ;,-() " << QStringList {};
    QTest::newRow("empty") << "" << QStringList {};
}

void tst_RomanFolding::foldedWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(RomanFolding::foldedWords(text), words);
}

QTEST_APPLESS_MAIN(tst_RomanFolding)
#include "tst_romanfolding.moc"
