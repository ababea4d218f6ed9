/*
 * Moves a flame sideways at constant speed and ends it by time or by the first damage. Start fixes
 * the direction, the place to return to and the removal time; Update does the moving, and
 * TakeDamage uses the stored place.
 */
#include "game/enemies/FireEvil.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/MonsterEnd.hpp"

namespace game {

DUSK_COMPONENT(FireEvil);

void FireEvil::Describe(engine::TypeBuilder& b) {
    b.field("speed", &FireEvil::speed)
        .field("showUpSound", &FireEvil::showUpSound)
        .field("deadSound", &FireEvil::deadSound)
        .field("timeLive", &FireEvil::timeLive);
}

void FireEvil::OnEnable() {
    // Lets a flame that was put out and switched on again be put out once more.
    out_ = false;
    const GameManager* level = GameManager::Instance.get();
    // A flame enabled while the level is not in play appears silently.
    if (level && level->State() == GameState::Playing && SoundManager::Instance) SoundManager::PlaySfx(showUpSound);
}

void FireEvil::Start() {
    // Facing right is no turn about the vertical axis; a half turn faces left.
    _direction = transform().right().x > 0 ? 1.0f : -1.0f;
    old_position = transform().position();
    // The lifetime also bounds the path: speed 5 for 5 seconds covers about 25 units.
    engine().Destroy(&sceneObject(), timeLive);
}

void FireEvil::Update() { transform().translate({speed * engine().time.deltaTime * _direction, 0, 0}); }

void FireEvil::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    if (out_) return;  // a blast hits each of its colliders
    out_ = true;
    // Moved back before the drop call, so that call sees the flame at its start, not where it was
    // hit.
    transform().setPosition(old_position);
    SoundManager::PlaySfx(deadSound);
    monster::drop(sceneObject());
    sceneObject().SetActive(false);
}

}  // namespace game
