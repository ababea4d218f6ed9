/*
 * Holds a group of monsters and bodies back until the character enters the trigger. Start freezes
 * the bodies at once and hides the monsters through a delayed routine; the first entry starts
 * Release, which undoes both. The isWorked flag links the two paths: it makes the release happen
 * once and calls off a hide that is still waiting.
 */
#include "game/enemies/MonsterTriggerHelper.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(MonsterTriggerHelper);

void MonsterTriggerHelper::Describe(engine::TypeBuilder& b) {
    b.field("Monsters", &MonsterTriggerHelper::Monsters)
        .field("rigidbodyObjs", &MonsterTriggerHelper::rigidbodyObjs)
        .field("delayActiveRigidbody", &MonsterTriggerHelper::delayActiveRigidbody);
}

void MonsterTriggerHelper::Start() {
    StartRoutine(DisableAllEnemiesCo(0.1f));
    for (const auto& handle : rigidbodyObjs)
        if (auto* body = handle.get()) body->bodyType = engine::BodyType::Kinematic;
}

engine::Routine MonsterTriggerHelper::DisableAllEnemiesCo(float delay) {
    co_await engine::WaitSeconds{delay};
    if (isWorked) co_return;  // released before the hide came: they stay out
    for (const auto& handle : Monsters)
        if (engine::SceneObject* monster = handle.get()) monster->SetActive(false);
}

void MonsterTriggerHelper::OnTriggerEnter2D(engine::Collider& other) {
    // The character is looked for up the parents, so a collider on one of its child objects counts
    // too.
    if (isWorked || !other.sceneObject().GetComponentInParent<Player>()) return;
    isWorked = true;
    StartRoutine(Release());
}

engine::Routine MonsterTriggerHelper::Release() {
    // All the monsters appear together, before the first wait; only the bodies are spaced out.
    for (const auto& handle : Monsters)
        if (engine::SceneObject* monster = handle.get()) monster->SetActive(true);
    for (const auto& handle : rigidbodyObjs) {
        engine::Body* body = handle.get();
        if (!body) continue;
        body->bodyType = engine::BodyType::Dynamic;
        // With the default 0.1, three bodies fall at about 0, 0.1 and 0.2 s. A missing body is
        // skipped above and costs no wait.
        co_await engine::WaitSeconds{delayActiveRigidbody};
    }
}

}  // namespace game
