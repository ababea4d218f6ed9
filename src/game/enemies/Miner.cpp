/*
 * Runs a mine that waits, blinks and explodes once. A target found by the repeating check, damage
 * from elsewhere or an immediate Init all lead to Blast, which plays the effects, hurts what is in
 * range through CheckDamage and removes the mine. checkRadius decides when it goes off and radius
 * how far it hurts; both searches use targetLayer.
 */
#include "game/enemies/Miner.hpp"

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
#include "game/core/ICanFreeze.hpp"

namespace game {

DUSK_COMPONENT(Miner);

void Miner::Describe(engine::TypeBuilder& b) {
    b.field("blowUpOnStart", &Miner::blowUpOnStart)
        .field("sprite", &Miner::sprite)
        .field("blinking", &Miner::blinking)
        .field("imageOn", &Miner::imageOn)
        .field("imageOff", &Miner::imageOff)
        .field("delayOn", &Miner::delayOn)
        .field("delayOff", &Miner::delayOff)
        .field("ExplosionFX", &Miner::ExplosionFX).pooled()
        .field("soundDestroy", &Miner::soundDestroy)
        .field("autoCheckPlayer", &Miner::autoCheckPlayer)
        .field("checkRadius", &Miner::checkRadius)
        .field("canMakeDamage", &Miner::canMakeDamage)
        .field("canFreezeEnemy", &Miner::canFreezeEnemy)
        .field("damageFromCenter", &Miner::damageFromCenter)
        .field("radius", &Miner::radius)
        .field("targetLayer", &Miner::targetLayer)
        .field("playEarthQuake", &Miner::playEarthQuake)
        .field("_eqTime", &Miner::_eqTime)
        .field("_eqSpeed", &Miner::_eqSpeed)
        .field("_eqSize", &Miner::_eqSize)
        .op("UpdateImage", &Miner::UpdateImage)
        .op("CheckingTargetInvoke", &Miner::CheckingTargetInvoke);
}

void Miner::OnEnable() {
    // Searches ten times a second, beginning without delay, instead of every frame. A mine marked
    // blowUpOnStart does not search at all.
    if (autoCheckPlayer && !blowUpOnStart) InvokeRepeating("CheckingTargetInvoke", 0, 0.1f);
}

void Miner::Start() {
    // The wait is the one for leaving the current image: delayOff while it is on, delayOn while it
    // is off.
    if (blinking) Invoke("UpdateImage", isImageOn ? delayOff : delayOn);
}

void Miner::UpdateImage() {
    isImageOn = !isImageOn;
    if (auto* light = sprite.get()) light->sprite = isImageOn ? imageOn : imageOff;
    // Schedules itself again with the delay of the new state, so delayOff is how long the light
    // stays on. The chain runs until Blast cancels it.
    Invoke("UpdateImage", isImageOn ? delayOff : delayOn);
}

void Miner::CheckingTargetInvoke() {
    // Its own collider lies on its target layers when mines set each other off: that is no target.
    engine::ScratchList<engine::OverlapHit> hits;
    engine::PhysicsWorld::of(engine()).overlapCircleAll(transform().position().xy(), checkRadius, targetLayer, {}, *hits);
    for (const engine::OverlapHit& found : *hits) {
        const engine::Collider* collider = found.collider.get();
        // One target is enough: the return leaves the loop at once, as the mine is spent after
        // Blast.
        if (collider && !collider->sceneObject().transform().isChildOf(sceneObject())) return Blast();
    }
}

// Damage and radius are stored before the possible Blast because CheckDamage reads them. When
// blowUpImmediately is false the mine is only configured.
void Miner::Init(bool blowUpImmediately, int damageMax, float damageRadius) {
    damageFromCenter = damageMax;
    radius = damageRadius;
    blowUpOnStart = blowUpImmediately;
    if (blowUpImmediately) Blast();
}

// The amount of damage does not matter, and a null instigator also sets the mine off.
void Miner::TakeDamage(int, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
    if (instigator == &sceneObject()) return;  // its own blast reaching its own collider
    Blast();
}

void Miner::Blast() {
    if (exploded_) return;  // mines in each other's blast end once each
    // Set before any damage is dealt. When mine A hurts mine B, B's blast may reach A again while
    // A is still in its loop, and this flag ends that recursion.
    exploded_ = true;
    // Stops both the blinking and the repeating target check.
    CancelInvoke();
    engine::Vec3 here = transform().position();
    for (const auto& effect : ExplosionFX) {
        if (!effect) continue;
        // The effect is a separate pooled object, so it is not removed along with the mine.
        if (auto* fx = SpawnSystemHelper::GetNextObject(effect, true).get()) fx->transform().setPosition(here);
    }
    if (playEarthQuake) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    if (canMakeDamage) CheckDamage();
    SoundManager::PlaySfx(soundDestroy);
    engine().Destroy(&sceneObject());
}

void Miner::CheckDamage() {
    engine::ScratchList<engine::OverlapHit> hits;
    engine::PhysicsWorld::of(engine()).overlapCircleAll(transform().position().xy(), radius, targetLayer, {}, *hits);
    for (const engine::OverlapHit& found : *hits) {
        engine::Collider* collider = found.collider.get();
        // Damage dealt earlier in this loop can remove objects found by the search, so each handle
        // is checked again before use.
        if (!collider) continue;
        engine::SceneObject& other = collider->sceneObject();
        // Freezing comes before damage for the same target, and neither needs the other: an object
        // may accept one, both or none.
        if (canFreezeEnemy)
            if (auto* cold = other.GetComponent<ICanFreeze>()) cold->Freeze(&sceneObject());
        // Damage goes out per collider found, so an object with two colliders in range is told
        // twice. The mine names itself as instigator, which is how its own TakeDamage recognises
        // its blast.
        if (auto* receiver = other.GetComponent<ICanTakeDamage>())
            receiver->TakeDamage(damageFromCenter, {0, 0}, &sceneObject(), {found.point.x, found.point.y, 0});
    }
}

}  // namespace game
