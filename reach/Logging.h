#pragma once

#include <QLoggingCategory>

namespace velmora::reach {

// What reach/ tells whoever runs the program from a terminal: the
// "velmora.reach" category (QT_LOGGING_RULES="velmora.reach.debug=true";
// QT_MESSAGE_PATTERN="%{category}: %{message}" names where a line comes from).
Q_DECLARE_LOGGING_CATEGORY(lcReach)

} // namespace velmora::reach
