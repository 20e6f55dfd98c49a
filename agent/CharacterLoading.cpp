/*
 * Loads a character file and brings it on screen, each call a step of the caller's ErrorBlock, so
 * the caller's handler decides what a failed step does.
 */
#include "agent/CharacterLoading.h"

#include "base/ErrorBlock.h"

namespace velmora::agent {

bool loadCharacter(ErrorBlock &on, AgentContext &context, const QString &fileName)
{
    // Only this step's outcome is returned, so a later failing step, such as Greet, still returns
    // true.
    const bool loaded = on.step([&] { context.Characters.Load(characterId(), fileName); });
    on.step([&] { context.Pat.set(context.Characters.Item(characterId())); });
    on.step([&] { context.Character.set(context.Characters.Item(characterId())); });
    on.step([&] { context.Pat.setLeft(context.characterPlace.x()); });
    on.step([&] { context.Pat.setTop(context.characterPlace.y()); });
    on.step([&] { context.Pat.Show(); });
    on.step([&] { context.Character.Play(QStringLiteral("Greet")); });
    return loaded;
}

} // namespace velmora::agent
