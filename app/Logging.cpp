/*
 * Defines the velmora.app category, enabled from info messages up by default.
 */
#include "app/Logging.h"

namespace velmora::app {

Q_LOGGING_CATEGORY(lcApp, "velmora.app", QtInfoMsg)

} // namespace velmora::app
