/*
 * Checks MyWordsWindow over a MyWordsStore of three words, kept in a file inside a temporary
 * folder that is made fresh for each slot. The window lists the store's words and passes a word to
 * its callback on Return or Enter. It removes the current word from the store on Delete or through
 * the Remove button, and sends messages to a MessageSink, here a recorder.
 */
#include "doubles/FailingSaveFile.h"
#include "windows/MyWordsWindow.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using velmora::agent::MyWord;
using velmora::agent::MyWordsStore;
using velmora::windows::MyWordsWindow;

namespace {

class RecordingSink : public velmora::MessageSink {
public:
    // Only each message's text is kept; the title is dropped.
    void show(const QString &text, const QString &) override { shown << text; }
    QStringList shown;
};

} // namespace

class tst_MyWordsWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void keysShowAndRemoveTheChosenWord();
    void failedRemoveIsSaidOnceAndKeepsTheWord();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MyWordsStore> m_store;
};

void tst_MyWordsWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<MyWordsStore>(m_dir->filePath("my-words.tsv"));
    m_store->add({ "water", "paani", {}, "Noun", {} });
    m_store->add({ "house", "ghar", {}, "Noun", {} });
    m_store->add({ "go", "jaana", {}, "Verb", {} });
}

void tst_MyWordsWindow::keysShowAndRemoveTheChosenWord()
{
    RecordingSink sink;
    QStringList shown;
    MyWordsWindow window(*m_store, sink, [&](const QString &word) { shown << word; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QTreeWidget *>("MyWordsList");
    QVERIFY(list && list->hasFocus());
    QCOMPARE(list->topLevelItemCount(), 3);

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(shown, QStringList { "house" });
    QVERIFY(window.isVisible()); // Enter is not the dialog's default button

    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->topLevelItemCount(), 2);
    QStringList left;
    for (const MyWord &word : m_store->words())
        left << word.english;
    // The store gives back go then water, not the order the words were added in (water, house,
    // go).
    QCOMPARE(left, (QStringList { "go", "water" }));
    // The choice stays at the same place: the next word.
    QTest::keyClick(list, Qt::Key_Enter);
    QCOMPARE(shown, (QStringList { "house", "water" }));
    QVERIFY(sink.shown.isEmpty());
}

void tst_MyWordsWindow::failedRemoveIsSaidOnceAndKeepsTheWord()
{
    RecordingSink sink;
    MyWordsWindow window(*m_store, sink, [](const QString &) {});
    // The window is built first, then every save of the store goes through a FailingSaveFile that
    // fails as on a full disk.
    m_store->setSaveFileFactory([](const QString &path) {
        return std::make_unique<FailingSaveFile>(path, FailingSaveFile::Failure::FullDisk, 0);
    });
    // The window is never shown; the button is clicked directly.
    window.findChild<QPushButton *>("Remove")->click();
    // One failed removal gives exactly one message, carrying the system's text for ENOSPC, and the
    // list and the store both keep all three words.
    QCOMPARE(sink.shown.size(), 1);
    QVERIFY2(sink.shown.first().contains(QString::fromLocal8Bit(strerror(ENOSPC))),
        qPrintable(sink.shown.first()));
    QCOMPARE(window.findChild<QTreeWidget *>("MyWordsList")->topLevelItemCount(), 3);
    QCOMPARE(m_store->words().size(), 3);
}

QTEST_MAIN(tst_MyWordsWindow)
#include "tst_mywordswindow.moc"
