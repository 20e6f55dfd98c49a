#pragma once

#include <QLoggingCategory>

namespace velmora::agent {

// What agent/ tells whoever runs the program from a terminal: the
// "velmora.agent" category (QT_LOGGING_RULES="velmora.agent.debug=true";
// QT_MESSAGE_PATTERN="%{category}: %{message}" names where a line comes from).
Q_DECLARE_LOGGING_CATEGORY(lcAgent)

} // namespace velmora::agent
