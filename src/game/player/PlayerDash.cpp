// The dash: a short burst at fixed speed without gravity, ended early by a wall, hurting what it
// sweeps through, with a ghost trail.
#include <cmath>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/CameraPlay.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/GhostSprites.hpp"
#include "game/player/Player.hpp"

namespace game {

namespace {

constexpr float kMinDoggePower = 5;
constexpr float kWallSnapRay = 10;
constexpr engine::QueryOptions kSolidOnly{.includeTriggers = false};

}  // namespace

void Player::setGhost(bool on) {
    if (GhostSprites* trail = ghostSprite.get()) trail->allowGhost(on);
}

void Player::Dogge(bool) {
    if (!isPlaying) return;  // no dash before the start, after death or at the finish
    if (isDogging) return;
    if (wallSliding && (input.x == 0 || input.x == static_cast<float>(wallDirX))) return;
    if (input.y == -1) return;
    doggeDirection = input.x != 0 ? input : engine::Vec2{isFacingRight ? 1.0f : -1.0f, 0};
    if (doggePowerBar < kMinDoggePower) return;

    if (const Controller2D* mover = controller.get()) {
        const CollisionInfo& c = mover->collisions;
        // Already at a wall on that side: the first late update ends the dash flush against it.
        if ((doggeDirection.x > 0 && c.right) || (doggeDirection.x < 0 && c.left)) StopDogge();
    }

    SoundManager::PlaySfx(soundDogge);
    allowGrapNextWall = true;
    isDogging = true;
    if (wallSliding) {
        wallSliding = false;
        allowCheckWall = false;
        timeToWallUnstick = 0;
        Invoke("AllowCheckWall", 0.1f);
    }
    const auto& layers = engine::ProjectSettings::active();
    if (sceneObject().layer == layers.layer("HidingZone")) {
        if (const GameManager* level = GameManager::Instance.get())
            if (game::Player* player = level->Player()) player->sceneObject().layer = layers.layer("Player");
    }
    setGhost(useDoggeGhostFX);
    Invoke("StopDogge", timeDogge);
}

void Player::endDogge() {
    velocity.y = 0;
    isDogging = false;
    setGhost(false);
    numberOfJumpLeft = numberOfJumpMax;
}

void Player::StopDogge() { endDogge(); }

bool Player::DoggeStep(float dt) {
    if (doggePowerBar <= 0) {
        endDogge();
        return false;
    }
    Controller2D* mover = controller.get();
    const CollisionInfo& c = mover->collisions;  // of the previous move
    if ((c.right && doggeDirection.x == 1) || (c.left && doggeDirection.x == -1)) {
        // Flush against the wall: the leading side of the box on the wall face. The ray starts at
        // the centre marker, since the pivot sits on the ground the ray would graze.
        const engine::SceneObject* centre = centerPoint.get();
        engine::Vec3 from = (centre ? centre->transform() : transform()).position();
        const GameManager* level = GameManager::Instance.get();
        const engine::BoxCollider* box = mover->boxcollider.get();
        if (level && box) {
            auto hit = engine::PhysicsWorld::of(engine()).raycast(from.xy(), doggeDirection, kWallSnapRay,
                                                                  level->groundLayer, kSolidOnly);
            if (hit) {
                engine::Rect r = box->bounds();
                float edge = doggeDirection.x > 0 ? r.x + r.width : r.x;
                engine::Vec3 p = transform().position();
                transform().setPosition({hit->point.x + (p.x - edge), p.y, p.z});
            }
        }
        endDogge();
        velocity.x = 0;
        return false;
    }
    velocity = {speedDogge * doggeDirection.x, 0, 0};
    if (!unlimitedDogge) doggePowerBar -= doggeConsume * dt;
    return true;
}

void Player::DoggeHitTest() {
    const engine::SceneObject* centre = centerPoint.get();
    if (!centre) {
        warnOnce("the Player has no centerPoint; its dash hurts nothing");
        return;
    }
    engine::Vec3 c = centre->transform().position();
    float dx = transform().position().x - lastPosX;
    engine::ScratchList<engine::OverlapHit> hits;
    engine::PhysicsWorld::of(engine()).overlapBoxAll({c.x - dx / 2, c.y}, {std::fabs(dx), checkDoggeTargetHeight}, 0,
                                                     doggeTargetLayer, {}, *hits);
    for (const engine::OverlapHit& hit : *hits) {
        engine::Collider* collider = hit.collider.get();
        if (!collider || &collider->sceneObject() == &sceneObject()) continue;
        auto* target = collider->sceneObject().GetComponent<ICanTakeDamage>();
        if (!target) continue;
        target->TakeDamage(doggeDamage, {0, 0}, &sceneObject(), {hit.point.x, hit.point.y, 0});
        if (playEarthQuakeOnHitDogge) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    }
}

}  // namespace game
