/*
 * Drops a plank shortly after something stands on it, then puts it back. StandOnEvent starts
 * DropCo, which hands the body to gravity after a delay. RespawnPos undoes the drop, reached
 * through a timed Invoke or through IOnRespawn, depending on respawnType. isWorking is set from
 * the first contact until RespawnPos, so one drop runs at a time.
 */
#include "game/world/Bridge.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/audio/SoundManager.hpp"

namespace game {

DUSK_COMPONENT(Bridge);

void Bridge::Describe(engine::TypeBuilder& b) {
    b.field("respawnType", &Bridge::respawnType)
        .field("delayRespawn", &Bridge::delayRespawn)
        .field("delayFalling", &Bridge::delayFalling)
        .field("soundBridge", &Bridge::soundBridge)
        .op("RespawnPos", &Bridge::RespawnPos);
}

void Bridge::Start() {
    oriPos = transform().position();
    if (!GetComponent<engine::Body>() || !GetComponent<engine::BoxCollider>()) {
        engine::Log::error("Bridge on \"" + sceneObject().name + "\" needs a Body and a BoxCollider; it does not drop");
        setEnabled(false);
    }
}

void Bridge::StandOnEvent(engine::SceneObject&) {
    // Contacts during a drop are ignored, and so is a plank that Start disabled for lacking a body
    // or a box.
    if (isWorking || !enabled()) return;
    isWorking = true;
    SoundManager::PlaySfx(soundBridge);
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("Shake");
    StartRoutine(DropCo());
}

engine::Routine Bridge::DropCo() {
    co_await engine::WaitSeconds{delayFalling};
    if (auto* body = GetComponent<engine::Body>()) body->bodyType = engine::BodyType::Dynamic;
    // With its box off, the falling plank no longer carries what stood on it.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (respawnType == RespawnType::AfterTime) Invoke("RespawnPos", delayRespawn);
}

void Bridge::RespawnPos() {
    // Ends a DropCo still waiting out delayFalling; left running, it would drop the plank again
    // just after it was restored.
    StopAllRoutines();
    transform().setPosition(oriPos);
    transform().setRotation(engine::Quat::identity());
    if (auto* box = GetComponent<engine::BoxCollider>()) box->setEnabled(true);
    if (auto* body = GetComponent<engine::Body>()) {
        // Gravity lets go first, then the speed and spin gathered in the fall are cleared.
        body->bodyType = engine::BodyType::Kinematic;
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    isWorking = false;
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("reset");
}

void Bridge::IOnRespawn() {
    // A bridge that waits for the continue comes back with it.
    if (respawnType == RespawnType::PlayerDead) RespawnPos();
}

}  // namespace game
