#pragma once

#include <QLoggingCategory>

namespace velmora::charfile {

// What charfile/ tells whoever runs the program from a terminal: the
// "velmora.charfile" category (QT_LOGGING_RULES="velmora.charfile.debug=true";
// QT_MESSAGE_PATTERN="%{category}: %{message}" names where a line comes from).
Q_DECLARE_LOGGING_CATEGORY(lcCharfile)

} // namespace velmora::charfile
