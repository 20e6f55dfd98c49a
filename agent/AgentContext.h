#pragma once

#include "agent/CharacterRef.h"
#include "base/MessageSink.h"
#include "base/ProgramEnd.h"
#include "character/IAgentCtlCharacters.h"

#include <QPoint>

namespace velmora::agent {

class SettingsStore;

// The character ID, and where a loaded character stands on the screen.
inline QString characterId()
{
    return QStringLiteral("Pat");
}
constexpr int CharacterLeft = 610;
constexpr int CharacterTop = 50;

// What the character handlers reach of the main window: the character
// collection of its control `MsAgent`, its two references to the one loaded
// character, and the program's services.
struct AgentContext {
    character::IAgentCtlCharacters &Characters;
    PatReference &Pat;
    CharacterReference &Character;
    SettingsStore &settings;
    MessageSink &messages;
    ProgramEnd &programEnd;
    // Where a loaded character stands: CharacterLeft, CharacterTop, moved
    // along with the main window when that is scaled (scaledAbout).
    QPoint characterPlace { CharacterLeft, CharacterTop };
};

// The stored choice: application "Dic", section "ChID".
namespace StoredChoice {
inline QString application()
{
    return QStringLiteral("Dic");
}
inline QString section()
{
    return QStringLiteral("ChID");
}
inline QString nameKey()
{
    return QStringLiteral("Name");
}
inline QString indexKey()
{
    return QStringLiteral("LIndex");
}
} // namespace StoredChoice

} // namespace velmora::agent
