// Examples a teacher would sign: misspellings corrected only when one word
// is meant, names capitalised, fragments and examples that miss the
// headword replaced, the sentence closed.

#include "ToolsTestSupport.h"

#include "tools/EnglishWords.h"
#include "tools/ExampleCheck.h"

#include <QFile>
#include <QTest>

using namespace velmora::dicbuild;

// Runs checkExample over table rows against a tiny hand-made word list, then over a few rows
// against the installed spellers, and checks the editDistance and usesHeadword helpers directly.
class tst_ExampleCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checksExamples_data();
    void checksExamples();
    void checksWithTheInstalledSpellers_data();
    void checksWithTheInstalledSpellers();
    void measuresEditsAndHeadwordForms();
};

void tst_ExampleCheck::checksExamples_data()
{
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("corrected");
    QTest::addColumn<int>("leftMisspelt");
    // Each row gives the example as written, the expected result, and how many words the report
    // should count as corrected and as left misspelt.
    QTest::newRow("one correction") << u"letter"_qs << u"He recieved a letter."_qs
                                    << u"He received a letter."_qs << 1 << 0;
    // "cme" is one edit from both "came" and "come" in the list, so no single word is meant: the
    // word stays and counts as left misspelt.
    QTest::newRow("two corrections possible: left")
        << u"home"_qs << u"He cme home."_qs << u"He cme home."_qs << 0 << 1;
    // "apetite" is one edit from "appetite" (add a p) and from "petite" (drop the a), both listed,
    // so it is left.
    QTest::newRow("two words one edit away: left")
        << u"whet"_qs << u"It whets the apetite."_qs << u"It whets the apetite."_qs << 0 << 1;
    // "retention" is the only listed word one edit away, but only by dropping the first letter,
    // and such a correction is not made.
    QTest::newRow("the one near word drops the first letter: left")
        << u"soup"_qs << u"The soup was a pretention."_qs << u"The soup was a pretention."_qs << 0 << 1;
    // The review line "hapily correct happily" supplies the replacement, so this correction needs
    // no near-word search.
    QTest::newRow("reviewed correction")
        << u"soup"_qs << u"He hapily ate soup."_qs << u"He happily ate soup."_qs << 1 << 0;
    QTest::newRow("reviewed as left") << u"eat"_qs << u"We eet dal."_qs << u"We eet dal."_qs << 0 << 1;
    // "at" and "least" are both listed, so the run-together word is split and counted as one
    // correction.
    QTest::newRow("two words run together")
        << u"soup"_qs << u"He ate soup atleast."_qs << u"He ate soup at least."_qs << 1 << 0;
    // "isn't" is listed whole, so no correction is made and nothing is counted.
    QTest::newRow("a contraction is judged whole")
        << u"soup"_qs << u"The soup isn't bland."_qs << u"The soup isn't bland."_qs << 0 << 0;
    // "India" is listed capitalised, so the lower-case "india" takes the capital and counts as one
    // correction, and the missing full stop is added.
    QTest::newRow("name takes its capital")
        << u"visit"_qs << u"We visit india"_qs << u"We visit India."_qs << 1 << 0;
    // The leading capital and closing full stop are added here with a count of 0, so neither is
    // counted as a correction, and "dal" is kept because the review marks it as a word.
    QTest::newRow("reviewed Indian word kept")
        << u"eat"_qs << u"we eat dal"_qs << u"We eat dal."_qs << 0 << 0;
    QTest::newRow("contraction") << u"come"_qs << u"He does't come home."_qs << u"He doesn't come home."_qs
                                 << 1 << 0;
    // Three words count as a fragment. The example is swapped for the one that others holds under
    // this headword, and nothing is counted.
    QTest::newRow("fragment replaced")
        << u"bland"_qs << u"A bland dish."_qs << u"The soup was bland again."_qs << 0 << 0;
    // Counted as written, "soup's" is one word, so the example has three words and is a fragment,
    // though splitting at the apostrophe would give four.
    QTest::newRow("three words as written, not four letter runs, is a fragment")
        << u"bland"_qs << u"The soup's bland."_qs << u"The soup was bland again."_qs << 0 << 0;
    QTest::newRow("headword missing, replaced")
        << u"bland"_qs << u"He ate the soup happily."_qs << u"The soup was bland again."_qs << 0 << 0;
}

void tst_ExampleCheck::checksExamples()
{
    QFETCH(QString, headword);
    QFETCH(QString, example);
    QFETCH(QString, checked);
    QFETCH(int, corrected);
    QFETCH(int, leftMisspelt);
    EnglishWords english;
    // The list holds every corrected form plus the near words the left rows depend on, so each
    // row's outcome rests on these words alone.
    english.addList("he\na\nletter\nreceived\ncame\ncome\nhome\nwe\nvisit\nIndia\neat\nate\n"
                    "doesn't\ndoes\nsoup\nwas\nthe\nhappily\nbland\ndish\nagain\nit\nwhets\n"
                    "appetite\npetite\nretention\nat\nleast\nisn't\nis\nin\n",
        4, true);
    // Review lines are tab-separated: the word, a verdict (word, correct or leave), and for
    // "correct" the replacement.
    english.addReview("dal\tword\nhapily\tcorrect\thappily\neet\tleave\n");
    DicEntry entry;
    entry.headword = headword.toStdString();
    entry.code.assign(1, 'a'); // (assigning "a" trips GCC 12's -Wrestrict)
    entry.example = example.toStdString();
    ExampleReport report;
    // Replacement examples keyed by headword. Only the "bland" rows draw on it.
    const std::map<std::string, std::string> others { { "bland", "The soup was bland again." } };
    QCOMPARE(toolstest::q(checkExample(entry, english, nullptr, others, report)), checked);
    QCOMPARE(report.corrected, corrected);
    QCOMPARE(report.leftMisspelt, leftMisspelt);
}

// Hunspell's en_GB and en_US and the packaged word lists, as the build uses
// them: a correction made, and words left because two are as near or the
// near one drops the first letter.
void tst_ExampleCheck::checksWithTheInstalledSpellers_data()
{
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("checked");
    QTest::newRow("corrected") << u"idea"_qs << u"The idea occured to me."_qs
                               << u"The idea occurred to me."_qs;
    QTest::newRow("appetite or petite: left")
        << u"whet"_qs << u"A walk whets the apetite."_qs << u"A walk whets the apetite."_qs;
    QTest::newRow("not retention for pretention")
        << u"fumble"_qs << u"He fumbled with pretention."_qs << u"He fumbled with pretention."_qs;
    QTest::newRow("enroute is not route") << u"pleasurable"_qs << u"The trip enroute was pleasurable."_qs
                                          << u"The trip enroute was pleasurable."_qs;
    QTest::newRow("isn't is not sin't")
        << u"idiot"_qs << u"He isn't an idiot."_qs << u"He isn't an idiot."_qs;
}

void tst_ExampleCheck::checksWithTheInstalledSpellers()
{
    QFETCH(QString, headword);
    QFETCH(QString, example);
    QFETCH(QString, checked);
    if (!QFile::exists(u"/usr/share/hunspell/en_GB.dic"_qs) || !QFile::exists(u"/usr/share/dict/words"_qs))
        QSKIP("hunspell-en-gb or the word lists are not installed");
    // Static, so the installed lists are read once and shared by every data row.
    static const EnglishWords english = readEnglishWords("/usr/share/dict", "/usr/share/hunspell");
    DicEntry entry;
    entry.headword = headword.toStdString();
    entry.code.assign(1, 'n');
    entry.example = example.toStdString();
    ExampleReport report;
    // With no replacement examples available, these rows test only the spelling decisions.
    QCOMPARE(toolstest::q(checkExample(entry, english, nullptr, {}, report)), checked);
}

void tst_ExampleCheck::measuresEditsAndHeadwordForms()
{
    QCOMPARE(editDistance("recieved", "received"), 1); // a swap
    // kitten to sitting: k to s, e to i, then g added, three edits.
    QCOMPARE(editDistance("kitten", "sitting"), 3);
    QVERIFY(usesHeadword("They carried it home.", "carry"));
    QVERIFY(usesHeadword("Colours fade in the sun.", "colour"));
    // The tests show regular inflections matching (carried, Colours, gives) but irregular past
    // forms such as "gave" and "left" not matching.
    QVERIFY(usesHeadword("He gave up smoking.", "give up") == false);
    QVERIFY(usesHeadword("She gives up easily.", "give up"));
    QVERIFY(!usesHeadword("He left early.", "leave"));
}

QTEST_GUILESS_MAIN(tst_ExampleCheck)
#include "tst_examplecheck.moc"
