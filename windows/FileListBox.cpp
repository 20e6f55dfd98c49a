/*
 * Fills a single-selection, read-only list with the plain file names of one folder. It lets the
 * character-file list interface read and set the selection by row. A missing folder or an
 * out-of-range row throws Error.
 */
#include "windows/FileListBox.h"

#include "base/Error.h"
#include "base/ErrorNumbers.h"

#include <QDir>

#include <algorithm>

namespace velmora::windows {

FileListBox::FileListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
}

void FileListBox::setFolder(const QString &folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        throw Error(ErrorNumber::PathNotFound, tr("Path not found"));
    // Without QDir::Hidden, hidden (dot) files are left out.
    QStringList names = dir.entryList(QDir::Files, QDir::NoSort);
    // Case-insensitive order, with case-sensitive order breaking ties: "Abc" and "abc" are equal
    // when folded, and "Abc" comes first because 'A' sorts before 'a'.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    clear();
    addItems(names);
    // No current row, so a freshly filled list starts with nothing chosen.
    setCurrentRow(-1);
}

int FileListBox::selectedIndex() const
{
    const QList<QListWidgetItem *> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.first());
}

void FileListBox::setSelectedIndex(int position)
{
    // -1 is allowed and clears the choice; anything else must name an existing row.
    if (position < -1 || position >= count())
        throw Error(ErrorNumber::InvalidPropertyValue, tr("Invalid property value"));
    if (position == -1) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
    scrollToItem(currentItem());
}

QString FileListBox::itemText(int position) const
{
    const QListWidgetItem *entry = item(position);
    // An out-of-range position gives an empty string rather than throwing.
    return entry ? entry->text() : QString();
}

} // namespace velmora::windows
