#pragma once

#include <QLoggingCategory>

namespace velmora::character {

// What character/ tells whoever runs the program from a terminal: the
// "velmora.character" category (QT_LOGGING_RULES="velmora.character.debug=true";
// QT_MESSAGE_PATTERN="%{category}: %{message}" names where a line comes from).
Q_DECLARE_LOGGING_CATEGORY(lcCharacter)

} // namespace velmora::character
