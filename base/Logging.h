#pragma once

#include <QLoggingCategory>

namespace velmora {

// What base/ tells whoever runs the program from a terminal: the
// "velmora.base" category (QT_LOGGING_RULES="velmora.base.debug=true";
// QT_MESSAGE_PATTERN="%{category}: %{message}" names where a line comes from).
Q_DECLARE_LOGGING_CATEGORY(lcBase)

} // namespace velmora
