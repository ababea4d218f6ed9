/*
 * Records each hit in call order with the frame it landed on, leaving out the force, for tests to
 * inspect.
 */
#include "game/player/DamageProbe.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace playertest {

DUSK_COMPONENT(DamageProbe);

void DamageProbe::TakeDamage(int damage, engine::Vec2, engine::SceneObject* instigator, engine::Vec3 hitPoint) {
    hits.push_back({damage, instigator, hitPoint, engine().time.frameCount});
}

}  // namespace playertest
