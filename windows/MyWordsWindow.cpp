/*
 * Shows the words of a MyWordsStore in a three-column list and lets the user show, remove or
 * export them. reload copies the store's words into m_words and rebuilds the list from that copy,
 * so one row number indexes both. Each action reads the current row and checks it against m_words
 * before using it. Removing and exporting run inside an ErrorBlock whose handler logs the failure
 * and shows it through the MessageSink. Delete is caught by an event filter on the list, and Enter
 * is kept from reaching the dialog's default button.
 */
#include "windows/MyWordsWindow.h"

#include "base/ErrorBlock.h"
#include "windows/Logging.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora::windows {

namespace {

QPushButton *addButton(QDialogButtonBox *box, const QString &caption, const char *name)
{
    // Auto-default is off, so a focused button never becomes the default that Enter would press.
    QPushButton *button = box->addButton(caption, QDialogButtonBox::ActionRole);
    button->setObjectName(QLatin1String(name));
    // The accessible name drops the mnemonic ampersand and the ellipsis, so "&Export…" is read as
    // "Export".
    button->setAccessibleName(QString(caption).remove(u'&').remove(u'…'));
    button->setAutoDefault(false);
    return button;
}

} // namespace

MyWordsWindow::MyWordsWindow(
    agent::MyWordsStore &store, MessageSink &messages, ShowWord showWord, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_messages(messages)
    , m_showWord(std::move(showWord))
{
    setObjectName(QStringLiteral("MyWords"));
    setWindowTitle(tr("My words"));
    setAccessibleName(windowTitle());

    auto *label = new QLabel(tr("&Words you kept, newest first:"), this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("MyWordsList"));
    m_list->setAccessibleName(tr("My words"));
    m_list->setAccessibleDescription(tr("Enter shows the word in the main window; Delete removes it."));
    m_list->setHeaderLabels({ tr("English"), tr("Roman Hindi"), tr("Word type") });
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(false);
    // Only the Roman Hindi column stretches; reload fits English to its contents, and the last
    // column keeps its own width.
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    label->setBuddy(m_list);
    // Lets eventFilter see the list's key presses before the list itself does.
    m_list->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(this);
    m_show = addButton(buttons, tr("&Show"), "Show");
    m_remove = addButton(buttons, tr("&Remove"), "Remove");
    m_export = addButton(buttons, tr("&Export…"), "Export");
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(480, 320);

    // Activation (Enter, or a click or double-click as the platform decides) shows the word.
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { showChosen(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });
    connect(m_show, &QPushButton::clicked, this, &MyWordsWindow::showChosen);
    connect(m_remove, &QPushButton::clicked, this, &MyWordsWindow::removeChosen);
    connect(m_export, &QPushButton::clicked, this, &MyWordsWindow::exportList);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fills the list and sets the buttons before the window is first shown.
    reload();
}

void MyWordsWindow::reload()
{
    // The current row is kept across the rebuild, and no current item (-1) is taken as 0. If the
    // last of 5 rows (row 4) is removed, 4 rows remain and min(4, 3) chooses row 3.
    const int row = std::max(0, m_list->indexOfTopLevelItem(m_list->currentItem()));
    m_words = m_store.words();
    m_list->clear();
    for (const agent::MyWord &word : std::as_const(m_words))
        m_list->addTopLevelItem(new QTreeWidgetItem({ word.english, word.hindi, word.wordType }));
    m_list->resizeColumnToContents(0);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(std::min(row, m_list->topLevelItemCount() - 1)));
    m_list->setFocus();
    updateButtons();
}

void MyWordsWindow::updateButtons()
{
    const bool chosen = m_list->currentItem() != nullptr;
    m_show->setEnabled(chosen);
    m_remove->setEnabled(chosen);
    // Export needs only that there are words, not that one is chosen.
    m_export->setEnabled(!m_words.isEmpty());
}

bool MyWordsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in the list, and only there: on a button it must not remove.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        removeChosen();
        // Consumed here, so the list itself never sees the Delete key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MyWordsWindow::keyPressEvent(QKeyEvent *event)
{
    // The list has shown the word (itemActivated); Enter must not go on to
    // the dialog, which would take it for its default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_list->hasFocus())
        return;
    QDialog::keyPressEvent(event);
}

void MyWordsWindow::showChosen()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    // Guards against an empty list and against a row that m_words has no entry for.
    if (row >= 0 && row < m_words.size())
        m_showWord(m_words.at(row).english);
}

void MyWordsWindow::removeChosen()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= m_words.size())
        return;
    ErrorBlock store([&](const Error &e) {
        qCWarning(lcWindows, "a word is kept in My words, as it could not be removed: %s",
            qUtf8Printable(e.description()));
        m_messages.show(tr("The word could not be removed from My words.\n\n%1.").arg(e.description()));
        return ErrorBlock::EndHandler;
    });
    // The row is still valid here: m_words changes only in reload, which runs afterwards.
    store.step([&] { m_store.remove(m_words.at(row)); });
    // Reloaded whether or not the removal failed, so the list shows what the store now holds.
    reload();
}

void MyWordsWindow::exportList()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export My words"),
        QDir::home().filePath(QStringLiteral("my-words.tsv")), tr("Tab-separated text (*.tsv *.txt)"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    ErrorBlock write([&](const Error &e) {
        qCWarning(lcWindows, "My words were not exported: %s", qUtf8Printable(e.description()));
        m_messages.show(tr("My words could not be exported.\n\n%1.").arg(e.description()));
        return ErrorBlock::EndHandler;
    });
    write.step([&] { m_store.exportTo(path); });
}

} // namespace velmora::windows
