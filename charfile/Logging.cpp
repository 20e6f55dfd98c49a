/*
 * Defines the velmora.charfile category: info messages and above show unless the logging rules say
 * otherwise.
 */
#include "charfile/Logging.h"

namespace velmora::charfile {

Q_LOGGING_CATEGORY(lcCharfile, "velmora.charfile", QtInfoMsg)

} // namespace velmora::charfile
