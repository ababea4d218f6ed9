/*
 * Runs a bomb from landing to blast and readies it for reuse. A collision near the ground starts
 * the Fuse routine, which ends in DoExplosion; Init can also go there directly. isBlowingUp guards
 * against a second fuse and exploded_ against a second blast, and OnEnable clears both. Since the
 * object is switched off rather than destroyed, any state added here must be reset in OnEnable
 * too.
 */
#include "game/player/Grenade.hpp"

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace game {

DUSK_COMPONENT(Grenade);

void Grenade::Describe(engine::TypeBuilder& b) {
    b.field("delayBlowOnGrounded", &Grenade::delayBlowOnGrounded)
        .field("soundDestroy", &Grenade::soundDestroy)
        .field("DestroyFX", &Grenade::DestroyFX).pooled()
        .field("collisionLayer", &Grenade::collisionLayer)
        .field("makeDamage", &Grenade::makeDamage)
        .field("radius", &Grenade::radius)
        .op("DoExplosion", &Grenade::DoExplosion);
}

void Grenade::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    // Recorded before a fuse can change it, so OnEnable restores the authored speed rather than a
    // sped-up one.
    if (const engine::Animator* a = anim.get()) animSpeed_ = a->speed;
}

void Grenade::OnEnable() {
    exploded_ = false;
    isBlowingUp = false;
    if (auto* a = anim.get()) a->speed = animSpeed_;
    // A reused bomb would otherwise keep the motion it had at its last blast.
    if (auto* body = GetComponent<engine::Body>()) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
}

void Grenade::OnCollisionEnter2D(const engine::Collision&) {
    if (isBlowingUp || exploded_) return;
    const GameManager* level = GameManager::Instance.get();
    if (!level) return;
    // Only ground close by lights the fuse: a bounce off a wall in the air does not.
    if (!engine::PhysicsWorld::of(engine()).overlapCircle(transform().position().xy(), 0.2f, level->groundLayer)) return;
    isBlowingUp = true;
    StartRoutine(Fuse());
}

engine::Routine Grenade::Fuse() {
    float counter = 0;
    while (counter < delayBlowOnGrounded) {
        float dt = engine().time.deltaTime;
        // Eases the ticking towards three times normal speed: from 1, a frame of 0.02 s gives 1 +
        // (3 - 1) * 0.04 = 1.08. A delay of 0 skips the loop and explodes at once.
        if (auto* a = anim.get()) a->speed = engine::math::lerp(a->speed, 3.0f, 2 * dt);
        counter += dt;
        co_await engine::NextFrame{};
    }
    DoExplosion();
}

// The values are stored before the possible blast, which reads damage and radius. A bomb whose
// fuse is already burning takes the new delay too, since Fuse rereads it every frame.
void Grenade::Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately) {
    delayBlowOnGrounded = _delayBlowOnGrounded;
    makeDamage = _damage;
    radius = _radius;
    if (blowImmediately) DoExplosion();
}

void Grenade::DoExplosion() {
    if (exploded_) return;  // a chain of blasts reaching this one again
    // Set before damage is dealt, because a receiver's reaction may lead back to this bomb while
    // the loop is still running.
    exploded_ = true;
    isBlowingUp = true;
    auto& physics = engine::PhysicsWorld::of(engine());
    engine::Vec2 here = transform().position().xy();
    engine::ScratchList<engine::OverlapHit> hits;
    physics.overlapCircleAll(here, radius, collisionLayer, {}, *hits);
    for (const engine::OverlapHit& found : *hits) {
        engine::Collider* collider = found.collider.get();
        // An earlier hit in this loop may have destroyed the collider.
        if (!collider) continue;
        if (auto* receiver = collider->sceneObject().GetComponent<ICanTakeDamage>())
            receiver->TakeDamage(makeDamage, {0, 0}, &sceneObject(), {0, 0, 0});
    }
    const GameManager* level = GameManager::Instance.get();
    engine::LayerMask ground = level ? level->groundLayer : engine::LayerMask{};
    for (const auto& effect : DestroyFX) {
        if (!effect) continue;
        // Looks up to 100 units straight down for ground; without a hit the effect stays at the
        // blast's centre.
        auto below = physics.raycast(here, {0, -1}, 100, ground);
        engine::Vec2 at = below ? below->point : here;
        if (auto* fx = SpawnSystemHelper::GetNextObject(effect, true).get()) fx->transform().setPosition({at.x, at.y, 0});
    }
    SoundManager::PlaySfx(soundDestroy);
    sceneObject().SetActive(false);
}

}  // namespace game
