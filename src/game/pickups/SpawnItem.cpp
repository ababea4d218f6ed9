/*
 * Gives the object a random starting velocity and schedules its removal.
 */
#include "game/pickups/SpawnItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(SpawnItem);

void SpawnItem::Describe(engine::TypeBuilder& b) {
    b.field("timeToLive", &SpawnItem::timeToLive).field("minForce", &SpawnItem::minForce).field("maxForce", &SpawnItem::maxForce);
}

void SpawnItem::Start() {
    if (!rig) rig = GetComponent<engine::Body>();
    engine::Random& random = engine().random;
    // The axes are drawn separately: minForce (-2, 3) and maxForce (2, 5) can give (-1, 4).
    // Without a body the object stays unpushed but is still removed on time.
    if (auto* body = rig.get()) body->setVelocity({random.range(minForce.x, maxForce.x), random.range(minForce.y, maxForce.y)});
    engine().Destroy(&sceneObject(), timeToLive);
}

}  // namespace game
