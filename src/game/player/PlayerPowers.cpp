// God mode, the speed boost, freezing, pausing and the teleport.
#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/GhostSprites.hpp"
#include "game/player/Player.hpp"

namespace game {

using engine::Color;

void Player::Frozen(bool is_enable) {
    input = {0, 0};
    isFrozen = is_enable;
    velocity = {};
    if (auto* animator = anim.get()) animator->setEnabled(!is_enable);
}

void Player::PausePlayer(bool pause) {
    isPlaying = !pause;
    input = {0, 0};
}

void Player::InitGodmode() {
    if (GodMode) return;  // a second pickup does not extend the time
    StartRoutine(GodmodeCo());
}

engine::Routine Player::GodmodeCo() {
    GodMode = true;
    if (auto* loop = godSoundFx.get()) loop->volume = 1;
    if (godEffectType == GodType::FX) {
        co_await engine::WaitSeconds{godTimer};
    } else {
        co_await Blink(godTimer);
    }
    if (auto* loop = godSoundFx.get()) loop->volume = 0;
    GodMode = false;
}

void Player::SpeedBoost(float Xspeed, float time, bool allowEffect) {
    XXspeed = Xspeed;
    XXtime = time;
    StartRoutine(SpeedBoostCo(allowEffect));
}

engine::Routine Player::SpeedBoostCo(bool allowEffect) {
    mulSpeedc = XXspeed;
    setGhost(allowEffect);
    // A later boost does not cancel this one: whichever ends first puts the speed back.
    co_await engine::WaitSeconds{XXtime};
    mulSpeedc = 1;
    setGhost(false);
}

void Player::Teleport(const engine::Ref<engine::SceneObject>& newPos, float timer) {
    StartRoutine(TeleportCo(newPos, timer));
}

engine::Routine Player::TeleportCo(engine::Ref<engine::SceneObject> newPos, float timer) {
    // Control comes back only to a level still being played (not one that ended meanwhile).
    auto levelPlays = [] {
        const GameManager* level = GameManager::Instance.get();
        return !level || level->State() == GameState::Playing;
    };
    auto setAlpha = [this](float alpha) {
        if (auto* sprite = imageCharacterSprite.get()) sprite->color.a = std::clamp(alpha, 0.0f, 1.0f);
    };

    StopMove();
    isPlaying = false;
    float alpha = 1;
    while (alpha > 0) {
        alpha -= engine().time.deltaTime * 3;
        setAlpha(alpha);
        co_await engine::NextFrame{};
    }
    if (const engine::SceneObject* target = newPos.get()) transform().setPosition(target->transform().position());
    co_await engine::WaitSeconds{timer};

    if (levelPlays()) isPlaying = true;
    co_await engine::NextFrame{};
    isPlaying = false;

    alpha = 0;
    while (alpha < 1) {
        alpha += engine().time.deltaTime * 3;
        setAlpha(alpha);
        co_await engine::NextFrame{};
    }
    tintSprite(Color::white());
    if (levelPlays()) isPlaying = true;
}

}  // namespace game
