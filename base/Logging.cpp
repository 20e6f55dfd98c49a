/*
 * Defines lcBase, enabled from info messages up by default.
 */
#include "base/Logging.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcBase, "velmora.base", QtInfoMsg)

} // namespace velmora
