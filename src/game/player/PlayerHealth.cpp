// Death, respawn at the checkpoint, the level-finish pose and the blinking grace period.
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/player/Player.hpp"

namespace game {

using engine::Color;

void Player::Kill() {
    if (!isPlaying) return;  // already dead, or between a teleport's fades
    forceRunning = false;
    isDead = true;
    forceStannding = false;
    isPlaying = false;
    wallSliding = false;

    // No blink, stun or boost outlives a death.
    StopAllRoutines();
    ForceStandingCoDo = {};

    input = {0, 0};
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (auto* slide = soundFx.get()) slide->Stop();
    if (auto* animator = anim.get()) animator->SetTrigger("dead");

    if (!isBlinking && !GodMode) velocity = {0, 7, 0};  // a small hop

    Health = 0;
    tintSprite(Color::white());
    allowCheckWall = true;
    firstContactWall = true;
    if (auto* god = godSoundFx.get()) god->volume = 0;
    mulSpeedc = 1;
    GodMode = false;
}

void Player::RespawnAt(engine::Vec2 pos) {
    engine::Vec3 point{pos.x, pos.y, 0};
    transform().setPosition(point);
    if (const engine::SceneObject* effect = respawnFX.get())
        engine().Instantiate(*effect, point, effect->transform().rotation());

    isDead = false;
    isPlaying = true;
    fd_timeCounter = 0;
    Health = maxHealth;

    SoundManager::PlaySfx(respawnSound, 0.8f);
    if (auto* god = godSoundFx.get()) god->volume = 0;
    mulSpeedc = 1;
    GodMode = false;

    ResetAnimation();
    if (auto* mover = controller.get()) mover->HandlePhysic = true;
    StartRoutine(BlinkingCo(1.5f));
}

void Player::GameFinish() {
    isPlaying = false;
    input = {0, 0};
    if (auto* animator = anim.get()) animator->SetTrigger("finish");
}

void Player::Frozen(bool is_enable) {
    input = {0, 0};
    isFrozen = is_enable;
    velocity = {};
    if (auto* animator = anim.get()) animator->setEnabled(!is_enable);
}

engine::Routine Player::BlinkingCo(float time) {
    isBlinking = true;
    int cycles = static_cast<int>(time * 0.5f / 0.1f);
    for (int i = 0; i < cycles; ++i) {
        tintSprite(godBlinkColor);
        co_await engine::WaitSeconds{0.1f};
        tintSprite(Color::white());
        co_await engine::WaitSeconds{0.1f};
    }
    tintSprite(Color::white());
    isBlinking = false;
}

void Player::tintSprite(Color color) {
    if (auto* sprite = imageCharacterSprite.get()) sprite->color = color;
}

}  // namespace game
