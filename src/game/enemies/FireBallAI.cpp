#include "game/enemies/FireBallAI.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/player/Projectile.hpp"

namespace game {

DUSK_COMPONENT(FireBallAI);

void FireBallAI::Describe(engine::TypeBuilder& b) { b.field("isKillByProjectile", &FireBallAI::isKillByProjectile); }

void FireBallAI::Start() { oldY = transform().position().y; }

void FireBallAI::Update() {
    const float y = transform().position().y;
    transform().setLocalScale({1, y > oldY ? 1.0f : -1.0f, 1});
    oldY = y;
}

void FireBallAI::TakeDamage(int, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
    if (!isKillByProjectile) return;
    // A dart names its thrower as the instigator: the projectile delivering the hit is what counts.
    const bool shot = Projectile::Delivering() || (instigator && instigator->GetComponent<Projectile>());
    if (shot) engine().Destroy(&sceneObject());
}

}  // namespace game
