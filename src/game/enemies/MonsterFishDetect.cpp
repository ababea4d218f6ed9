/*
 * Turns the character's entry into one Attack on the linked fish, then destroys its own object. A
 * detector whose fish is gone still uses itself up.
 */
#include "game/enemies/MonsterFishDetect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/enemies/MonsterFish.hpp"

namespace game {

DUSK_COMPONENT(MonsterFishDetect);

void MonsterFishDetect::Describe(engine::TypeBuilder& b) { b.field("monster", &MonsterFishDetect::monster); }

void MonsterFishDetect::OnTriggerEnter2D(engine::Collider& other) {
    // The tag is read from the object that holds the collider; its parents are not searched.
    if (fired_ || !other.sceneObject().CompareTag("Player")) return;
    fired_ = true;  // two colliders of the character may enter in one step
    if (auto* fish = monster.get()) fish->Attack();
    engine().Destroy(&sceneObject());
}

}  // namespace game
