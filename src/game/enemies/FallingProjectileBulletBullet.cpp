/*
 * Runs one bullet through hanging, flying and exploding, held in two flags: allowMoving and
 * exploded_. Action starts the flight, Update carries it on, and a touch or damage ends it through
 * Explode. Switching the object on again resets both flags, so the same bullet can be used for
 * another row.
 */
#include "game/enemies/FallingProjectileBulletBullet.hpp"

#include <cmath>

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(FallingProjectileBulletBullet);

void FallingProjectileBulletBullet::Describe(engine::TypeBuilder& b) {
    b.field("targetLayer", &FallingProjectileBulletBullet::targetLayer)
        .field("speed", &FallingProjectileBulletBullet::speed)
        .field("ExplosionFX", &FallingProjectileBulletBullet::ExplosionFX)
        .field("soundExplosion", &FallingProjectileBulletBullet::soundExplosion)
        .field("damageToGive", &FallingProjectileBulletBullet::damageToGive);
}

void FallingProjectileBulletBullet::OnEnable() {
    allowMoving = false;
    exploded_ = false;
}

void FallingProjectileBulletBullet::Action(engine::Vec2 _direction, float _speed, engine::SceneObject* owner) {
    allowMoving = true;
    direction = _direction;
    Owner = owner;
    speed = _speed;
    // Update flies along the bullet's own right axis, so the direction is applied as a turn: {0,
    // -1} gives -90 degrees and right then points down.
    transform().setEulerAngles({0, 0, std::atan2(direction.y, direction.x) * engine::kRad2Deg});
}

void FallingProjectileBulletBullet::Update() {
    if (allowMoving) transform().translate(transform().right() * (speed * engine().time.deltaTime));
}

void FallingProjectileBulletBullet::OnTriggerEnter2D(engine::Collider& other) {
    // A hanging bullet ignores touches, and one that has exploded ignores further contacts from
    // the same step.
    if (exploded_ || !allowMoving || !targetLayer.contains(other.layer())) return;
    engine::SceneObject& hit = other.sceneObject();
    // Bullets released by the same row share an owner and pass through each other. Once the row is
    // gone the handle is empty and this exemption no longer applies.
    if (const engine::SceneObject* row = Owner.get())
        if (auto* sibling = hit.GetComponent<FallingProjectileBulletBullet>(); sibling && sibling->Owner.get() == row)
            return;
    SoundManager::PlaySfx(soundExplosion);
    // The player is named as instigator, not the bullet or its row; without a level or player it
    // is null. Something that cannot take damage still sets the bullet off.
    if (auto* receiver = hit.GetComponent<ICanTakeDamage>()) {
        const GameManager* level = GameManager::Instance.get();
        Player* player = level ? level->Player() : nullptr;
        receiver->TakeDamage(damageToGive, {0, 0}, player ? &player->sceneObject() : nullptr, {0, 0, 0});
    }
    Explode();
}

void FallingProjectileBulletBullet::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    if (allowMoving) Explode();  // hanging bullets ignore damage
}

void FallingProjectileBulletBullet::Explode() {
    if (exploded_) return;  // a blast reaching it twice, or a hit after a touch in one step
    // Set before the effect and the switch-off, so any call coming back in finds the bullet
    // already spent.
    exploded_ = true;
    CloneStock::of(engine()).take(ExplosionFX, transform().position(), engine::Quat::identity());
    sceneObject().SetActive(false);
}

}  // namespace game
