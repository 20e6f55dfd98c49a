#include "agent/Logging.h"

namespace velmora::agent {

// Defines lcAgent; debug lines stay off until a logging rule enables them.
Q_LOGGING_CATEGORY(lcAgent, "velmora.agent", QtInfoMsg)

} // namespace velmora::agent
