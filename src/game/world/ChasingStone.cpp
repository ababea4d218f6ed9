/*
 * Moves a stone through its transform each frame, homing on the character or flying along a fixed
 * direction. Init, when called, aims it and sets the radar; Start aims it only if that has not
 * happened and draws its speed. Update homes while isUseRadar and isChasingPlayer are both set,
 * and otherwise follows direction.
 */
#include "game/world/ChasingStone.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

using engine::Vec2;

DUSK_COMPONENT(ChasingStone);

// What it clones in play is made with the level.
void ChasingStone::Reserve() {
    CloneStock::of(engine()).want(ExplosionFx, 1);
}

void ChasingStone::Describe(engine::TypeBuilder& b) {
    b.field("speedMin", &ChasingStone::speedMin)
        .field("speedMax", &ChasingStone::speedMax)
        .field("direction", &ChasingStone::direction)
        .field("ExplosionFx", &ChasingStone::ExplosionFx)
        .field("destroySound", &ChasingStone::destroySound)
        .field("isUseRadar", &ChasingStone::isUseRadar);
}

void ChasingStone::Init(float YOffset, float XOffset, bool _isUseRadar) {
    // Before its first frame the stone has not looked for the character yet: the level's one it is.
    if (!player) player = WorldLinks::levelPlayer();
    isUseRadar = _isUseRadar;
    const Player* target = player.get();
    if (!target) return;
    // A stone at (0, 0) with the character at (3, 4) and no offsets gets the direction (0.6, 0.8).
    direction = (target->transform().position().xy() + Vec2{XOffset, YOffset} - transform().position().xy()).normalized();
}

void ChasingStone::Start() {
    if (!player) player = WorldLinks::levelPlayer();
    // A zero direction means nobody has aimed the stone; one set by Init or by a field value is
    // kept.
    if (direction == Vec2{} && player)
        direction = (player->transform().position().xy() - transform().position().xy()).normalized();
    speed = engine().random.range(speedMin, speedMax);
}

void ChasingStone::Update() {
    const float step = speed * engine().time.deltaTime;
    engine::Vec3 pos = transform().position();
    const Player* target = player.get();
    if (isChasingPlayer && isUseRadar && target) {
        const Vec2 to = target->transform().position().xy();
        // The step is capped at the distance left, so the stone cannot overshoot and jitter around
        // its goal: with a step of 0.05 and 0.03 to go, it moves 0.03.
        const Vec2 next = Vec2{pos.x, pos.y} + (to - pos.xy()).normalized() * std::min(step, Vec2::distance(to, pos.xy()));
        transform().setPosition({next.x, next.y, 0});
        // Homing ends for good here, as nothing in this class sets the flag again.
        if (Vec2::distance(next, to) < 0.1f) isChasingPlayer = false;
        return;
    }
    transform().setPosition(pos + engine::Vec3(direction * step));
}

void ChasingStone::TakeDamage(int, Vec2, engine::SceneObject*, engine::Vec3) {
    WorldLinks::placeClone(ExplosionFx, transform().position());
    SoundManager::PlaySfx(destroySound, 0.7f);
    sceneObject().SetActive(false);
}

}  // namespace game
