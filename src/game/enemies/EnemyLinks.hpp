#pragma once
// What the small self-contained enemies share: the level's character, pooled effects, the shot they
// clone and initialise, the end of a body by its death kind, and the half turn about the vertical
// axis of the fliers and pop-ups. Nothing here keeps a reference past the call.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/GameState.hpp"
#include "game/enemies/EnemyTypes.hpp"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class Controller2D;
class HealthBarEnemyNew;
class Player;

namespace EnemyLinks {

using Template = engine::Ref<engine::SceneObject>;

// The shots a shooter has out at once as a rule, made with the level (the stock grows for more).
constexpr int kShotsInFlight = 2;

// A hit taken off `current` (negative damage heals nothing), shown on the bar, and sounded when it
// is survived; true when it leaves nothing.
bool takeHit(float& current, float full, int damage, HealthBarEnemyNew* bar, const engine::AudioClipRef& hitSound);
// The level's character, or null when the level has none.
Player* levelPlayer();
// Whether the level exists and is in `state`.
bool levelIs(GameState state);
// A pooled effect placed at `at`; nothing for an unset template.
void placePooled(const Template& effect, engine::Vec3 at);
// A shot of `projectile` from the level's stock at `at`, without rotation, fired along `direction` by `owner` with the
// template's own damage and speed; nothing for an unset template.
void shoot(const Template& projectile, engine::Vec3 at, engine::SceneObject& owner, engine::Vec2 direction);
// Disables every box (and circle) collider on the object itself.
void disableBoxColliders(engine::SceneObject& object);
void disableHitColliders(engine::SceneObject& object);
// The end of a dead body: FALLOUT switches the mover's collision off and throws it up at 8 units/s,
// BLOWUP shows `destroyEffect` and removes the object at once, and FALLOUT and NORMAL remove it
// after a second through the component's scheduled "DestroyObject".
void finishBody(engine::Component& self, DIEBEHAVIOR kind, const Template& destroyEffect, Controller2D* mover,
                engine::Vec3& velocity);
// Facing by a half turn about the vertical axis: 0 degrees faces right.
bool facesRight(const engine::Transform& t);
void turnAround(engine::Transform& t);

}  // namespace EnemyLinks
}  // namespace game
