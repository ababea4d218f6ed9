/*
 * Gives enemies stateless helpers for taking a hit, finding the level's player, showing effects,
 * firing a shot and ending a body. The callers own the health, velocity and references, which are
 * passed in and changed in place. Effects come from the pool behind SpawnSystemHelper, while shots
 * come from the engine's CloneStock.
 */
#include "game/common/CloneStock.hpp"
#include "game/enemies/EnemyLinks.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/HealthBarEnemyNew.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Player.hpp"
#include "game/player/Projectile.hpp"

namespace game::EnemyLinks {

bool takeHit(float& current, float full, int damage, HealthBarEnemyNew* bar, const engine::AudioClipRef& hitSound) {
    // Health may end below zero: 30 less a hit of 50 leaves -20 and returns true without the hit
    // sound. A hit of -5 counts as 0, yet still refreshes the bar and plays the sound on a living
    // target.
    current -= static_cast<float>(std::max(0, damage));
    if (bar) bar->UpdateValue(HealthBarEnemyNew::Fraction(current, full));
    if (current <= 0) return true;
    SoundManager::PlaySfx(hitSound);
    return false;
}

Player* levelPlayer() {
    GameManager* level = GameManager::Instance.get();
    return level ? level->Player() : nullptr;
}

bool levelIs(GameState state) {
    const GameManager* level = GameManager::Instance.get();
    return level && level->State() == state;
}

void placePooled(const Template& effect, engine::Vec3 at) {
    if (!effect) return;
    if (auto* fx = SpawnSystemHelper::GetNextObject(effect, true).get()) fx->transform().setPosition(at);
}

void shoot(const Template& projectile, engine::Vec3 at, engine::SceneObject& owner, engine::Vec2 direction) {
    engine::SceneObject* shot = CloneStock::of(owner.engine()).take(projectile, at, engine::Quat::identity());
    if (!shot) return;
    if (auto* p = shot->GetComponent<Projectile>()) p->Initialize(&owner, direction, {0, 0}, false, false, -1, -1);
}

namespace {

template <class T>
void disableAll(engine::SceneObject& object) {
    // Listed first: switching one off delivers its exits, and those may change the object.
    engine::ScratchList<T*> colliders;
    // The pointers are gathered before the first collider changes, so the walk over the components
    // is finished by the time exits are delivered.
    object.forEachComponent<T>([&](T& c) { colliders->push_back(&c); });
    for (T* c : *colliders) c->setEnabled(false);
}

}  // namespace

void disableBoxColliders(engine::SceneObject& object) { disableAll<engine::BoxCollider>(object); }

void disableHitColliders(engine::SceneObject& object) {
    disableBoxColliders(object);
    disableAll<engine::CircleCollider>(object);
}

void finishBody(engine::Component& self, DIEBEHAVIOR kind, const Template& destroyEffect, Controller2D* mover,
                engine::Vec3& velocity) {
    // FALLOUT just sets the velocity; the caller must go on moving the body with it during the
    // second before removal. The scheduled kinds also need self to answer to the name
    // "DestroyObject".
    switch (kind) {
    case DIEBEHAVIOR::FALLOUT:
        if (mover) mover->HandlePhysic = false;
        velocity = {0, 8, 0};
        self.Invoke("DestroyObject", 1);
        break;
    case DIEBEHAVIOR::BLOWUP:
        // The effect is placed before Destroy, while the body's position can still be read.
        placePooled(destroyEffect, self.transform().position());
        self.engine().Destroy(&self.sceneObject());
        break;
    case DIEBEHAVIOR::NORMAL: self.Invoke("DestroyObject", 1); break;
    }
}

bool facesRight(const engine::Transform& t) { return t.right().x > 0; }

void turnAround(engine::Transform& t) {
    // The angle is absolute, not added to the present one: a body facing right gets 180 degrees,
    // any other gets 0, and a tilt about another axis is lost.
    t.setLocalRotation(engine::Quat::angleAxis(facesRight(t) ? 180.0f : 0.0f, {0, 1, 0}));
}

}  // namespace game::EnemyLinks
