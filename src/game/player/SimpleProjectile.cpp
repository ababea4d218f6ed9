/*
 * Flies a dart through one life at a time and ends that life through a hit, a timeout, a lost
 * target or damage. Update counts the life down, moves the dart in fly, then runs the base class's
 * Update; the collision callbacks finish in DestroyProjectile. isDetect turns a radar dart from
 * searching to chasing and stays set for the rest of the life, while isDestroy marks the life as
 * over. Ending only deactivates the object, so freshLife must clear both flags before it is used
 * again.
 */
#include "game/player/SimpleProjectile.hpp"

#include <cmath>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/CameraPlay.hpp"
#include "game/common/CloneStock.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Grenade.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(SimpleProjectile);

void SimpleProjectile::Describe(engine::TypeBuilder& b) {
    Projectile::Describe(b);
    b.field("DestroyEffect", &SimpleProjectile::DestroyEffect).pooled()
        .field("pointToGivePlayer", &SimpleProjectile::pointToGivePlayer)
        .field("timeToLive", &SimpleProjectile::timeToLive)
        .field("newBulletEffect", &SimpleProjectile::newBulletEffect)
        .field("soundHitEnemy", &SimpleProjectile::soundHitEnemy)
        .field("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume)
        .field("soundHitNothing", &SimpleProjectile::soundHitNothing)
        .field("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume)
        .op("DestroyProjectile", &SimpleProjectile::DestroyProjectile);
}

void SimpleProjectile::OnEnable() {
    Projectile::OnEnable();
    freshLife();
}

// Does the same reset as OnEnable, so the order of initialisation and activation does not matter;
// freshLife only assigns fields, and running it twice changes nothing.
void SimpleProjectile::OnInitialized() { freshLife(); }

void SimpleProjectile::freshLife() {
    isDetect = false;
    isDestroy = false;
    target = nullptr;
    timeLiveCounter = timeToLive;
}

void SimpleProjectile::Update() {
    if (isDestroy) return;  // ended earlier this frame: no more sweeps
    float dt = engine().time.deltaTime;
    // The life is measured in seconds of frame time: with timeToLive 2 and a Speed of 10, a
    // straight dart covers about 20 units before it ends.
    timeLiveCounter -= dt;
    if (timeLiveCounter <= 0) {
        DestroyProjectile();
        return;
    }
    fly(dt);
    // fly may have ended the dart and switched it off, in which case the base update must not run
    // for it.
    if (!isDestroy) Projectile::Update();
}

void SimpleProjectile::fly(float dt) {
    engine::Transform& t = transform();
    // Darts without a radar and darts that already have a target move here; a radar dart still
    // searching skips to the overlap test below.
    if (isDetect || !isUseRadar) {
        const engine::SceneObject* chased = target.get();
        // A pooled target is deactivated rather than destroyed, so its reference can still
        // resolve; an inactive one counts as gone.
        if (chased && !chased->activeInHierarchy()) chased = nullptr;
        if (!chased) {
            // A dart that once had a target does not search again or fly on straight: without the
            // target its life ends here. A dart that never detected anything goes straight ahead.
            if (isDetect) {
                // The target is gone or reached.
                if (const engine::SceneObject* effect = DestroyEffect.get())
                    engine().Instantiate(*effect, t.position(), engine::Quat::identity());
                isDestroy = true;
                sceneObject().SetActive(false);
                return;
            }
            t.translate(t.right() * (Speed * dt));
            return;
        }
        engine::Vec3 goal = chased->transform().position();
        engine::Vec3 here = t.position();
        // The step stops at the goal instead of passing it, so a fast dart does not swing back and
        // forth around its target.
        engine::Vec3 next = engine::math::moveTowards(here, goal, Speed * dt);
        t.setPosition({next.x, next.y, 0});
        engine::Vec2 towards = goal.xy() - here.xy();
        // Standing exactly on the goal gives no direction, so the old rotation is kept. Otherwise
        // the dart turns to face it: an offset of (-1, 1) gives 135 degrees.
        if (towards.sqrLength() > 0)
            t.setEulerAngles({0, 0, std::atan2(towards.y, towards.x) * engine::kRad2Deg});
        // Dropping the target within 0.1 units does not end the dart yet. The base update still
        // runs this frame, and the next call to fly takes the ending branch above.
        if (engine::Vec2::distance(next.xy(), goal.xy()) < 0.1f) target = nullptr;
        return;
    }
    // The circle's centre lies one radius ahead, so the search reaches from the dart to two radii
    // in front and not behind it: a radarRadius of 3 covers 0 to 6 units along the heading.
    engine::Vec2 ahead = t.position().xy() + Direction().normalized() * radarRadius;
    engine::ScratchList<engine::OverlapHit> hits;
    engine::PhysicsWorld::of(engine()).overlapCircleAll(ahead, radarRadius, LayerCollision, {}, *hits);
    for (const engine::OverlapHit& found : *hits) {
        const engine::Collider* collider = found.collider.get();
        if (!collider) continue;
        const engine::SceneObject& other = collider->sceneObject();
        if (other.transform().isChildOf(sceneObject())) continue;
        if (collider->layer() == engine::ProjectSettings::active().layer("Platform")) continue;
        // Darts of the same owner are passed over, so a volley does not chase itself. The first
        // collider to pass these tests is taken, in the order the query returned them, not by
        // distance.
        if (auto* dart = other.GetComponent<SimpleProjectile>(); dart && dart->Owner() == Owner()) continue;
        target = &collider->sceneObject();
        isDetect = true;
        break;
    }
    // The dart still flies on during the frame that finds a target; the chase starts with the next
    // update.
    engine::Vec2 d = Direction();
    engine::Vec2 step = engine::Vec2{d.x + InitialVelocity().x, d.y} * (Speed * dt);
    t.translate({step.x, step.y, 0});
}

void SimpleProjectile::OnCollideTakeDamage(const engine::RaycastHit& hit, ICanTakeDamage& receiver) {
    if (isDestroy) return;
    deliverHit(receiver, Damage, {0, 0}, Owner().get(), {hit.point.x, hit.point.y, 0});
    const GameManager* level = GameManager::Instance.get();
    const Player* player = level ? level->Player() : nullptr;
    // The camera shakes only for hits by darts the player owns.
    if (player && Owner() == &player->sceneObject()) CameraPlay::EarthQuakeShake(0.1f, 60, 1.5f);
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlaySound(soundHitEnemy, sound->soundFx.get(), soundHitEnemyVolume);
    DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(const engine::RaycastHit&) {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlaySound(soundHitNothing, sound->soundFx.get(), soundHitNothingVolume);
    DestroyProjectile();
}

// The damage amount is ignored: one hit is enough to bring the dart down. Points are given only
// when pointToGivePlayer is set and the player did the shooting.
void SimpleProjectile::TakeDamage(int, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
    if (pointToGivePlayer != 0 && Projectile::ShotByPlayer(instigator)) {
        if (auto* level = GameManager::Instance.get()) level->AddPoint(pointToGivePlayer);
    }
    SoundManager::PlaySfx(soundHitNothing);
    DestroyProjectile();
}

void SimpleProjectile::DestroyProjectile() {
    if (isDestroy) return;
    isDestroy = true;  // first: the blast below may reach this dart again
    engine::Vec3 here = transform().position();
    if (DestroyEffect) {
        if (auto* fx = SpawnSystemHelper::GetNextObject(DestroyEffect, true).get()) fx->transform().setPosition(here);
    }
    // A power dart leaves a clone of newBulletEffect where it ended, and a clone that carries a
    // Grenade explodes at once.
    if (isPower) {
        if (engine::SceneObject* blast = CloneStock::of(engine()).take(newBulletEffect, here, engine::Quat::identity())) {
            if (auto* grenade = blast->GetComponent<Grenade>()) grenade->DoExplosion();
        }
    }
    sceneObject().SetActive(false);
}

}  // namespace game
