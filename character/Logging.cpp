/*
 * Defines the character/ logging category, showing info and above.
 */
#include "character/Logging.h"

namespace velmora::character {

Q_LOGGING_CATEGORY(lcCharacter, "velmora.character", QtInfoMsg)

} // namespace velmora::character
