/*
 * Defines the windows module's logging category, with info messages and above shown by default.
 */
#include "windows/Logging.h"

namespace velmora::windows {

Q_LOGGING_CATEGORY(lcWindows, "velmora.windows", QtInfoMsg)

} // namespace velmora::windows
