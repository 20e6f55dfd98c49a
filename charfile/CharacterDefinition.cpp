/*
 * Looks up animations by name, ignoring case, and lists the animation names every file must
 * define.
 */
#include "charfile/CharacterDefinition.h"

namespace velmora::charfile {

const CharacterDefinition::Animation *CharacterDefinition::animation(QStringView name) const
{
    // This is a linear scan, and the first match wins.
    for (const Animation &a : animations) {
        if (name.compare(a.name, Qt::CaseInsensitive) == 0)
            return &a;
    }
    return nullptr;
}

QList<QLatin1String> CharacterDefinition::requiredAnimations()
{
    using namespace AnimationName;
    // finish() rejects a file lacking any of these.
    return { Rest, Idle, Showing, Hiding, Speaking, GestureLeft, GestureRight, GestureUp, GestureDown, Greet,
        Wave, DoMagic2 };
}

} // namespace velmora::charfile
