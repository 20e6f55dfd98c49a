/*
 * Info messages and above are on by default; debug needs a logging rule.
 */
#include "reach/Logging.h"

namespace velmora::reach {

Q_LOGGING_CATEGORY(lcReach, "velmora.reach", QtInfoMsg)

} // namespace velmora::reach
