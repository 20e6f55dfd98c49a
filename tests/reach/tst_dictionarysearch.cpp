/*
 * Checks DictionarySearch against a seven-line dictionary and a word-forms file, written once to a
 * temporary folder for the whole run. The tests cover which line numbers a typed text finds, what
 * a result holds, and that a missing word-forms file is warned about only once. WindowRequests is
 * checked too: it holds lookUp and raise requests and hands them to its handlers later from the
 * event loop, which is why those tests wait with QTRY_ macros.
 */
#include "reach/DictionarySearch.h"
#include "reach/WindowRequests.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace velmora;
using velmora::reach::DictionarySearch;
using velmora::reach::WindowRequests;

// The desktop search's answers over a small dictionary, and the window
// requests they end in.
class tst_DictionarySearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void find_data();
    void find();
    void resultTexts();
    void burstOfRequestsCostsOneLookup();
    void requestsWaitForTheWindow();
    void missingWordFormsAreToldOnce();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<DictionarySearch> m_search;
};

void tst_DictionarySearch::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QFile dic(m_folder.filePath(QStringLiteral("Complete.dic")));
    QVERIFY(dic.open(QIODevice::WriteOnly));
    dic.write("go||v||jaana||I go.\r\ngoat||n||bakri||A goat.\r\nice cream||n||malai baraf||Cold.\r\n"
              "water||n||pani||Drink water.\r\nwater||vti||seenchna||Water the plants.\r\n"
              "watermelon||n||tarbooj||Sweet.\r\nwatch||n||ghadi||"
        + QByteArray(200, 'x') + "\r\n");
    dic.close();
    QFile forms(m_folder.filePath(QStringLiteral("wordforms.txt")));
    QVERIFY(forms.open(QIODevice::WriteOnly));
    // One suffix rule (s for nouns) and one exception (went to go) are the only ways an inflected
    // form can reach its base here.
    forms.write("[suffixes]\nnoun s\n[exceptions]\nwent go\n");
    forms.close();
    // Built once and shared by every test below except missingWordFormsAreToldOnce, which builds
    // its own.
    m_search = std::make_unique<DictionarySearch>(m_folder.path());
}

void tst_DictionarySearch::find_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("whole word first, then longer headwords") << "water" << QList<int> { 3, 4, 5 };
    QTest::newRow("a prefix, in list order") << "WAT" << QList<int> { 3, 4, 5, 6 };
    QTest::newRow("an inflected form: its base, then its prefix") << "went" << QList<int> { 0 };
    QTest::newRow("a plural") << "goats" << QList<int> { 1 };
    QTest::newRow("two words") << "ice cream" << QList<int> { 2 };
    QTest::newRow("nothing") << "zebra" << QList<int> {};
    QTest::newRow("not a word") << "\x01 42" << QList<int> {};
    QTest::newRow("beyond Latin-1") << QStringLiteral("wat\u0915") << QList<int> {};
    // The input is 65536 characters. The empty result shows that over-long input finds nothing
    // rather than matching the lines that begin with w.
    QTest::newRow("too long") << QString(1 << 16, u'w') << QList<int> {};
}

void tst_DictionarySearch::find()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, lines);
    // find() returns line indices into the .dic file written above.
    QCOMPARE(m_search->find(typed), lines);
}

void tst_DictionarySearch::resultTexts()
{
    const auto water = m_search->result(3);
    QVERIFY(water);
    QCOMPARE(water->headword, QStringLiteral("Water"));
    // The meaning follows the dash capitalised; what comes after the opening bracket is not
    // checked.
    QVERIFY2(water->title.startsWith(QStringLiteral("Water \u2014 Pani (")), qPrintable(water->title));
    // A long text is cut for the desktop's one line.
    QVERIFY(m_search->result(6)->example.size() < 200);
    // Seven lines allow indices 0 to 6 only; the neighbours on either side return nothing.
    QVERIFY(!m_search->result(-1));
    QVERIFY(!m_search->result(7));
}

void tst_DictionarySearch::burstOfRequestsCostsOneLookup()
{
    WindowRequests requests;
    QStringList shown;
    int raised = 0;
    requests.setHandlers({ [&](const QString &) { ++raised; },
        [&](const QString &word, const QString &) { shown.append(word); } });
    // None of the 1000 requests is delivered before the loop turns, and then only the newest, 999,
    // reaches the look-up handler.
    for (int i = 0; i < 1000; ++i)
        requests.lookUp(QString::number(i), {});
    QTRY_COMPARE(shown, QStringList { QStringLiteral("999") });
    QCOMPARE(raised, 0);
    requests.raise(QStringLiteral("token"));
    QTRY_COMPARE(raised, 1);
    // Two deliveries are counted, the one look-up that stood for all 1000 and the raise, not 1001.
    QCOMPARE(requests.delivered(), 2);
}

void tst_DictionarySearch::requestsWaitForTheWindow()
{
    WindowRequests requests;
    requests.lookUp(QStringLiteral("water"), QStringLiteral("t1"));
    // The request's turn comes before a zero timer started after it: once
    // that has fired, the request has had its chance to be delivered.
    bool turned = false;
    QTimer::singleShot(0, &requests, [&turned] { turned = true; });
    QTRY_VERIFY(turned);
    // With no handlers set, the request is kept rather than dropped, as its later delivery below
    // shows.
    QCOMPARE(requests.delivered(), 0);
    QString word, token;
    requests.setHandlers(
        { [](const QString &) {}, [&](const QString &w, const QString &t) { word = w, token = t; } });
    QTRY_COMPARE(word, QStringLiteral("water"));
    QCOMPARE(token, QStringLiteral("t1"));
}

void tst_DictionarySearch::missingWordFormsAreToldOnce()
{
    QTemporaryDir folder;
    // A folder holding the dictionary but no wordforms.txt.
    QVERIFY(QFile::copy(
        m_folder.filePath(QStringLiteral("Complete.dic")), folder.filePath(QStringLiteral("Complete.dic"))));
    const DictionarySearch search(folder.path());
    // Exact words still answer; the fault is one warning, not one per search.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("wordforms.txt.*only as they are spelled")));
    // Without the exceptions list, went is taken only as spelled and finds nothing.
    QCOMPARE(search.find(QStringLiteral("went")), QList<int>());
    // From here any further warning fails the test, so the next two searches must stay silent.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QCOMPARE(search.find(QStringLiteral("goes")), QList<int>());
    QCOMPARE(search.find(QStringLiteral("goat")), QList<int> { 1 });
}

QTEST_GUILESS_MAIN(tst_DictionarySearch)
#include "tst_dictionarysearch.moc"
