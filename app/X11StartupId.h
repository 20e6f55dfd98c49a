#pragma once

#include <QString>

class QWidget;

namespace velmora::app::X11StartupId {

// A second `velmora` started from a launcher hands on its X11 startup id:
// the running window ends the launcher's busy feedback ("remove: ID=..."),
// as the window that was launched would have. Does nothing off X11 or for
// an id that is empty or not printable text.
void apply(QWidget &window, const QString &startupId);

} // namespace velmora::app::X11StartupId
