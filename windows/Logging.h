#pragma once

#include <QLoggingCategory>

namespace velmora::windows {

// What windows/ tells whoever runs the program from a terminal: the
// "velmora.windows" category (QT_LOGGING_RULES="velmora.windows.debug=true";
// QT_MESSAGE_PATTERN="%{category}: %{message}" names where a line comes from).
Q_DECLARE_LOGGING_CATEGORY(lcWindows)

} // namespace velmora::windows
