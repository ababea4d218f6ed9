/*
 * Counts combo steps and deals melee damage in a circle. Attack advances currentCombo, Check4Hit
 * does the overlap test and the damage, and ComboEnd sets the count back to zero. The steps are
 * separate calls: Attack hurts nothing by itself, and Check4Hit does not look at the combo count,
 * so each strike has the same strength.
 */
#include "game/player/MeleeAttack.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/CameraPlay.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/Player.hpp"
#include "game/player/Projectile.hpp"

namespace game {

DUSK_COMPONENT(MeleeAttack);

void MeleeAttack::Describe(engine::TypeBuilder& b) {
    b.field("CollisionMask", &MeleeAttack::CollisionMask)
        .field("multiDamage", &MeleeAttack::multiDamage)
        .field("damageToGive", &MeleeAttack::damageToGive)
        .field("pushObject", &MeleeAttack::pushObject)
        .field("MeleePoint", &MeleeAttack::MeleePoint)
        .field("areaSize", &MeleeAttack::areaSize)
        .field("soundCombo1", &MeleeAttack::soundCombo1)
        .field("soundCombo2", &MeleeAttack::soundCombo2)
        .field("hitEffect", &MeleeAttack::hitEffect).pooled()
        .field("combo", &MeleeAttack::combo)
        .field("playEarthQuakeOnHit", &MeleeAttack::playEarthQuakeOnHit)
        .field("_eqTime", &MeleeAttack::_eqTime)
        .field("_eqSpeed", &MeleeAttack::_eqSpeed)
        .field("_eqSize", &MeleeAttack::_eqSize)
        .op("Attack", &MeleeAttack::Attack)
        .op("Check4Hit", &MeleeAttack::Check4Hit)
        .op("PlaySoundAttack", &MeleeAttack::PlaySoundAttack)
        .op("ComboEnd", &MeleeAttack::ComboEnd);
}

void MeleeAttack::Start() {
    // Read once, so an upgrade gained after Start does not change this component's damage.
    extraDamage = engine::math::saturatingInt(GlobalValue::UpgradeItemPower("sword"));
    currentCombo = 0;
}

void MeleeAttack::Attack() {
    // Ignores presses past the last step: with combo 2 the count goes 0, 1, 2 and stays there
    // until ComboEnd. A combo of 0 refuses every attack.
    if (currentCombo + 1 > combo) return;
    currentCombo = engine::math::clamp(currentCombo + 1, 1, combo);
}

void MeleeAttack::Check4Hit() {
    const engine::SceneObject* point = MeleePoint.get();
    engine::Vec2 centre = (point ? point->transform() : transform()).position().xy();
    const GameManager* level = GameManager::Instance.get();
    engine::LayerMask enemies = level ? level->enemyLayer : engine::LayerMask{};
    // Saturating, so a huge upgrade stops at the integer limit instead of wrapping to a negative
    // damage.
    int damage = engine::math::saturatingAdd(damageToGive, extraDamage);
    engine::ScratchList<engine::OverlapHit> hits;
    engine::PhysicsWorld::of(engine()).overlapCircleAll(centre, areaSize, CollisionMask, {}, *hits);
    for (const engine::OverlapHit& found : *hits) {
        engine::Collider* collider = found.collider.get();
        if (!collider) continue;
        engine::SceneObject& other = collider->sceneObject();
        // Searches upwards so that a collider on a child object reaches the receiver on its
        // parent. A target with several colliders can be found once for each of them.
        auto* receiver = other.GetComponentInParent<ICanTakeDamage>();
        if (!receiver) continue;  // walls never use up the strike
        // A projectile is turned back with the enemy mask instead of being damaged. It gets this
        // far only if a receiver was found on it or above it.
        if (auto* dart = other.GetComponent<Projectile>()) dart->Deflect(enemies);
        else receiver->TakeDamage(damage, pushObject, &sceneObject(), {0, 0, 0});
        if (playEarthQuakeOnHit) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
        if (hitEffect) {
            if (auto* fx = SpawnSystemHelper::GetNextObject(hitEffect, true).get())
                fx->transform().setPosition({found.point.x, found.point.y, 0});
        }
        // Without multiDamage the first receiver ends the strike, and which one that is depends on
        // the order of the overlap results.
        if (!multiDamage) break;
    }
}

// Takes the step from the caller rather than from currentCombo; a step other than 1 or 2 is
// silent.
void MeleeAttack::PlaySoundAttack(int comboStep) {
    if (comboStep == 1) SoundManager::PlaySfx(soundCombo1);
    else if (comboStep == 2) SoundManager::PlaySfx(soundCombo2);
}

// Has to run before a finished combo can start over, since Attack refuses further steps at the
// limit. The animator's parameter is cleared along with the count to keep the two in step.
void MeleeAttack::ComboEnd() {
    currentCombo = 0;
    const GameManager* level = GameManager::Instance.get();
    const Player* player = level ? level->Player() : nullptr;
    // The player's animator takes precedence; this object's own is used only when there is no
    // player.
    engine::Animator* anim = player ? player->anim.get() : GetComponent<engine::Animator>();
    if (anim) anim->SetInteger("combo_", 0);
}

}  // namespace game
