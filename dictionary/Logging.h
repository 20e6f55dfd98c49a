#pragma once

#include <QLoggingCategory>

namespace velmora::dictionary {

// What dictionary/ tells whoever runs the program from a terminal: the
// "velmora.dictionary" category (QT_LOGGING_RULES="velmora.dictionary.debug=true";
// QT_MESSAGE_PATTERN="%{category}: %{message}" names where a line comes from).
Q_DECLARE_LOGGING_CATEGORY(lcDictionary)

} // namespace velmora::dictionary
