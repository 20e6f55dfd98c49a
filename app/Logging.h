#pragma once

#include <QLoggingCategory>

namespace velmora::app {

// What app/ tells whoever runs the program from a terminal: the
// "velmora.app" category (QT_LOGGING_RULES="velmora.app.debug=true";
// QT_MESSAGE_PATTERN="%{category}: %{message}" names where a line comes from).
Q_DECLARE_LOGGING_CATEGORY(lcApp)

} // namespace velmora::app
