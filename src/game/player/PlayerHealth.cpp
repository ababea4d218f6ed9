// Damage, death, respawn at the checkpoint, the level-finish pose and the blinking grace period.
#include <algorithm>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/GhostSprites.hpp"
#include "game/player/Player.hpp"

namespace game {

using engine::Color;
using engine::Vec3;

void Player::TakeDamage(int damage, engine::Vec2, engine::SceneObject* instigator, Vec3 hitPoint) {
    if (!isPlaying || isBlinking) return;
    if (isDogging && doggeType == DoggeType::OverObject) return;
    if (GodMode) {
        hitBack(instigator);
        return;
    }

    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    if (HurtEffect) {
        // Without a point, at the instigator; with the instigator gone too, at the character.
        Vec3 at = hitPoint;
        if (at == Vec3{}) at = instigator ? instigator->transform().position() : transform().position();
        if (auto* fx = SpawnSystemHelper::GetNextObject(HurtEffect, true).get()) fx->transform().setPosition(at);
    }

    Health = engine::math::saturatingAdd(Health, -damage);
    if (Health < 1) {
        if (auto* level = need(GameManager::Instance, "GameManager")) level->GameOver(false);
    } else {
        if (auto* animator = anim.get()) animator->SetTrigger("hurt");
        StartRoutine(BlinkingCo(rateGetDmg));
    }

    // The push away from the instigator: in practice only the fatal hit's (a survived hit is
    // blinking by now), replacing the death hop.
    if (instigator && !isBlinking && !GodMode) {
        float direction = instigator->transform().position().x > transform().position().x ? -1.0f : 1.0f;
        velocity = {knockbackForce * direction, 0, 0};
    }
}

void Player::hitBack(engine::SceneObject* instigator) {
    // A gone instigator cannot be hit back.
    if (!instigator) return;
    if (instigator->layer != engine::ProjectSettings::active().layer("Enemies")) return;
    const double now = engine().time.time;
    if (now <= lastGodDamage + godDamageRate) return;
    lastGodDamage = now;
    if (auto* target = instigator->GetComponent<ICanTakeDamage>()) target->TakeDamage(godmodeDamage, {0, 0}, &sceneObject(), {});
}

void Player::GiveHealth(int hearthToGive, engine::SceneObject*) {
    Health = std::min(engine::math::saturatingAdd(Health, hearthToGive), maxHealth);
}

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
    setGhost(false);
}

void Player::RespawnAt(engine::Vec2 pos) {
    engine::Vec3 point{pos.x, pos.y, 0};
    transform().setPosition(point);
    if (const engine::SceneObject* effect = respawnFX.get())
        engine().Instantiate(*effect, point, effect->transform().rotation());

    isDead = false;
    isPlaying = true;
    staleMoveKeys = true;
    fd_timeCounter = 0;
    Health = maxHealth;

    SoundManager::PlaySfx(respawnSound, 0.8f);
    if (auto* god = godSoundFx.get()) god->volume = 0;
    mulSpeedc = 1;
    GodMode = false;
    setGhost(false);

    ResetAnimation();
    if (auto* mover = controller.get()) mover->HandlePhysic = true;
    StartRoutine(BlinkingCo(1.5f));
}

void Player::GameFinish() {
    isPlaying = false;
    input = {0, 0};
    if (auto* animator = anim.get()) animator->SetTrigger("finish");
}

engine::Routine Player::BlinkingCo(float time) {
    isBlinking = true;
    co_await Blink(time);
    isBlinking = false;
}

engine::Routine Player::Blink(float time) {
    // Whole cycles of 0.1 s dark and 0.1 s white that fit in half the time.
    int cycles = static_cast<int>(time * 0.5f / 0.1f);
    for (int i = 0; i < cycles; ++i) {
        tintSprite(godBlinkColor);
        co_await engine::WaitSeconds{0.1f};
        tintSprite(Color::white());
        co_await engine::WaitSeconds{0.1f};
    }
    tintSprite(Color::white());
}

void Player::tintSprite(Color color) {
    if (auto* sprite = imageCharacterSprite.get()) sprite->color = color;
}

}  // namespace game
