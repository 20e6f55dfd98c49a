#pragma once

#include <QLoggingCategory>

namespace velmora::voice {

// What voice/ tells whoever runs the program from a terminal: the
// "velmora.voice" category (QT_LOGGING_RULES="velmora.voice.debug=true";
// QT_MESSAGE_PATTERN="%{category}: %{message}" names where a line comes from).
Q_DECLARE_LOGGING_CATEGORY(lcVoice)

} // namespace velmora::voice
