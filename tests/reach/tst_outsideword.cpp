/*
 * Table tests for OutsideWord. check() turns typed text into one word, with blanks, control
 * characters and undecodable bytes made single spaces and the ends trimmed, or refuses it with a
 * reason. fromSelection() takes the first word of a selected text, and takes two words only when
 * the given predicate calls the pair a headword.
 */
#include "reach/OutsideWord.h"

#include <QTest>

using namespace velmora;
namespace OutsideWord = velmora::reach::OutsideWord;

class tst_OutsideWord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void check_data();
    void check();
    void fromSelection_data();
    void fromSelection();
};

void tst_OutsideWord::check_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word"); // empty: refused

    QTest::newRow("a plain word") << "water"
                                  << "water";
    QTest::newRow("blanks around and inside") << "  ice \t  cream \n"
                                              << "ice cream";
    QTest::newRow("control characters are spaces") << "wa\x01ter\x1b"
                                                   << "wa ter";
    // fromUtf8 turns the two invalid bytes into replacement characters, which check() then blanks
    // and trims away.
    QTest::newRow("undecodable bytes are spaces") << QString::fromUtf8("\xff\xfe"
                                                                       "water")
                                                  << "water";
    QTest::newRow("a zero-width joiner is a space") << QStringLiteral("wa\u200Dter") << "wa ter";
    // Together with the row one letter longer, this shows the length limit is inclusive: MaxLength
    // characters pass and MaxLength + 1 is refused.
    QTest::newRow("exactly the longest word")
        << QString(OutsideWord::MaxLength, u'a') << QString(OutsideWord::MaxLength, u'a');
    QTest::newRow("error: empty") << ""
                                  << "";
    QTest::newRow("error: only blanks and controls") << " \t\x01\x7f "
                                                     << "";
    QTest::newRow("error: no letter") << "12 - 34 !"
                                      << "";
    QTest::newRow("error: one letter too long") << QString(OutsideWord::MaxLength + 1, u'a') << "";
    // A text of 2^20 characters is refused outright rather than shortened to a word.
    QTest::newRow("error: a megabyte") << QString(1 << 20, u'a') << "";
}

void tst_OutsideWord::check()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    const OutsideWord::Checked checked = OutsideWord::check(text);
    QCOMPARE(checked.word, word);
    // Exactly one of the two is set: either a word with no refusal text, or a refusal with an
    // empty word.
    QCOMPARE(checked.refusal.isEmpty(), !word.isEmpty());
}

void tst_OutsideWord::fromSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("word");

    QTest::newRow("padded with punctuation") << " Went, "
                                             << "Went";
    QTest::newRow("first of a sentence") << "\"Hello there,\" she said."
                                         << "Hello";
    // well-known is not first here, so only a comes back; later words are never looked at.
    QTest::newRow("hyphenated") << "a well-known fact"
                                << "a";
    QTest::newRow("hyphenated first") << "well-known fact"
                                      << "well-known";
    QTest::newRow("apostrophe inside") << "don't stop"
                                       << "don't";
    // The hyphen before the space is dropped, leaving pre.
    QTest::newRow("a trailing hyphen is not the word's") << "pre- and post-war"
                                                         << "pre";
    QTest::newRow("a two-word headword") << "Ice cream, please"
                                         << "Ice cream";
    QTest::newRow("two words that are no headword") << "ice water"
                                                    << "ice";
    // A pair is tried only when a single space separates the two words.
    QTest::newRow("two spaces part the pair") << "ice  cream"
                                              << "ice";
    QTest::newRow("digits before the word") << "42. Water"
                                            << "Water";
    QTest::newRow("no word at all") << " 3.14 -- ! "
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
    // water sits after 5000 spaces and is not found, so only a leading part of the selection is
    // searched.
    QTest::newRow("the word past the part read") << QString(5000, u' ') + "water"
                                                 << "";
    // A run of 300 letters is longer than any word, so it gives nothing rather than a cut-off
    // word.
    QTest::newRow("a run longer than any word") << QString(300, u'x') << "";
}

void tst_OutsideWord::fromSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, word);
    // Only ice cream, in any case, counts as a two-word headword; this decides every pair row
    // above.
    const auto isHeadword = [](const QString &w) { return w.toLower() == u"ice cream"; };
    QCOMPARE(OutsideWord::fromSelection(selection, isHeadword), word);
}

QTEST_APPLESS_MAIN(tst_OutsideWord)
#include "tst_outsideword.moc"
