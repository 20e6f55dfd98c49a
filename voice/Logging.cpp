/*
 * Defines the voice module's logging category, with info messages and above shown by default.
 */
#include "voice/Logging.h"

namespace velmora::voice {

Q_LOGGING_CATEGORY(lcVoice, "velmora.voice", QtInfoMsg)

} // namespace velmora::voice
