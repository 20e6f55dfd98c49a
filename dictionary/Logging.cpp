/*
 * Defines the dictionary's log category, with info messages and above shown by default.
 */
#include "dictionary/Logging.h"

namespace velmora::dictionary {

Q_LOGGING_CATEGORY(lcDictionary, "velmora.dictionary", QtInfoMsg)

} // namespace velmora::dictionary
