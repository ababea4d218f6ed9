#pragma once
// Everything that can be hurt: the character, enemies, bosses, shootable darts and some level objects.
#include "engine/core/Math.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class ICanTakeDamage {
public:
    virtual ~ICanTakeDamage() = default;
    // `instigator` is what dealt the hit (a dart, a grenade, a block, the character) or null when it is
    // gone; valid for the call only, so keep a Ref to remember it. A `hitPoint` of (0, 0, 0) means no
    // point was given.
    virtual void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator,
                            engine::Vec3 hitPoint) = 0;

protected:
    ICanTakeDamage() = default;
    ICanTakeDamage(const ICanTakeDamage&) = default;
    ICanTakeDamage& operator=(const ICanTakeDamage&) = default;
};

}  // namespace game
