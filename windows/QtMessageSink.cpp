/*
 * Shows a modal plain-text box with one OK button over the active window, so any markup in the
 * text appears literally.
 */
#include "windows/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>

namespace velmora::windows {

void QtMessageSink::show(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(title);
    box.exec();
}

} // namespace velmora::windows
