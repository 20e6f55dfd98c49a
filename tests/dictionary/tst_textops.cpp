/*
 * Tests text::split, which cuts a string at each "||" scanning left to right, keeps empty pieces
 * and returns no piece for empty input, and text::properCase, which raises the first letter of
 * each word and lowers the rest. The properCase rows show that only whitespace characters and NUL
 * begin a new word; hyphens, apostrophes, full stops and digits do not.
 */
#include "dictionary/TextOps.h"

#include <QTest>

using namespace velmora;
namespace text = velmora::dictionary::text;

class tst_TextOps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void split_data();
    void split();
    void properCase_data();
    void properCase();
};

void tst_TextOps::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("four fields") << "book||n||kitaab||A book."
                                 << QStringList { "book", "n", "kitaab", "A book." };
    // Empty input gives an empty list, not a list holding one empty piece.
    QTest::newRow("empty text gives no piece") << "" << QStringList {};
    QTest::newRow("no separator") << "book" << QStringList { "book" };
    QTest::newRow("empty pieces kept") << "||n||" << QStringList { "", "n", "" };
    // In a|||b the first two bars form the separator, so the third bar begins the next piece.
    QTest::newRow("three bars do not overlap") << "a|||b" << QStringList { "a", "|b" };
    // One bar is not a separator and stays in the first piece.
    QTest::newRow("single bar is text") << "a|b||c" << QStringList { "a|b", "c" };
}

void tst_TextOps::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QCOMPARE(text::split(text, "||"), pieces);
}

void tst_TextOps::properCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mixed case word") << "aBOUT"
                                     << "About";
    QTest::newRow("two words") << "ICE cream"
                               << "Ice Cream";
    QTest::newRow("hyphen does not start a word") << "well-being"
                                                  << "Well-being";
    QTest::newRow("apostrophe does not start a word") << "o'clock"
                                                      << "O'clock";
    // Only the space begins a word, so m after the full stop stays lower case and time is raised.
    QTest::newRow("full stop does not start a word") << "a.m. time"
                                                     << "A.m. Time";
    QTest::newRow("tab starts a word") << "a\tb"
                                       << "A\tB";
    QTest::newRow("line feed starts a word") << "\nbook"
                                             << "\nBook";
    QTest::newRow("vertical tab and form feed") << "a\vb\fc"
                                                << "A\vB\fC";
    QTest::newRow("carriage return starts a word") << "a\rb"
                                                   << "A\rB";
    // QChar(0) is added on its own because a C string literal would end at the NUL.
    QTest::newRow("NUL starts a word") << QString("a") + QChar(0) + "b" << QString("A") + QChar(0) + "B";
    // The digit fills the word's first place, so the w after it is not raised.
    QTest::newRow("digit does not start a word") << "4wheel drive"
                                                 << "4wheel Drive";
    // The second space adds no word, and the letter after the pair is still raised.
    QTest::newRow("double space") << "chhod  dena"
                                  << "Chhod  Dena";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_TextOps::properCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text::properCase(text), expected);
}

QTEST_APPLESS_MAIN(tst_TextOps)
#include "tst_textops.moc"
