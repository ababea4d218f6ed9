/*
 * Aims an arcing shot by simulating candidate launches toward a point, then fires and reloads.
 * Shoot checks the settings, fixes the target and returns at once; CheckTarget searches one frame
 * later, turns the barrel, launches after another frame and hands over to ReloadingCo. isAvailable
 * stays false from the accepted request to the end of the reload, so sequences do not overlap, and
 * aiming_ holds the routine to stop when the component is enabled again.
 */
#include "game/enemies/SmartProjectileAttack.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/common/UltiHelper.hpp"
#include "game/player/ArrowProjectile.hpp"

namespace game {

namespace {
// Serves squared as the starting minimum, about 4.6e18, which still fits a float easily.
constexpr float kFar = 2147483647.0f;
// Bounds on absurd settings (a step of a millionth of a degree): the search stops there.
constexpr int kMaxLaunches = 20000;
constexpr int kMaxSamples = 200000;
}  // namespace

DUSK_COMPONENT(SmartProjectileAttack);

void SmartProjectileAttack::Describe(engine::TypeBuilder& b) {
    b.field("shootingType", &SmartProjectileAttack::shootingType)
        .field("shootingTarget", &SmartProjectileAttack::shootingTarget)
        .field("arrow", &SmartProjectileAttack::arrow)
        .field("startFX", &SmartProjectileAttack::startFX)
        .field("shootRate", &SmartProjectileAttack::shootRate)
        .field("gravityScale", &SmartProjectileAttack::gravityScale)
        .field("fixedTarget", &SmartProjectileAttack::fixedTarget)
        .field("stepCheck", &SmartProjectileAttack::stepCheck)
        .field("headPos", &SmartProjectileAttack::headPos)
        .field("cannonBody", &SmartProjectileAttack::cannonBody)
        .field("fixedAngle", &SmartProjectileAttack::fixedAngle)
        .field("stepForceCheck", &SmartProjectileAttack::stepForceCheck)
        .field("force", &SmartProjectileAttack::force)
        .field("stepAngleCheck", &SmartProjectileAttack::stepAngleCheck)
        .field("soundShootVolume", &SmartProjectileAttack::soundShootVolume)
        .field("soundShoot", &SmartProjectileAttack::soundShoot)
        .field("firePoint", &SmartProjectileAttack::firePoint);
}

void SmartProjectileAttack::Reserve() {
    CloneStock& stock = CloneStock::of(engine());
    stock.want(arrow, 1);
    stock.want(startFX, 1);
}

void SmartProjectileAttack::Awake() {
    anim = GetComponent<engine::Animator>();
    // Until the first shot, the last launch reads as angle 0 with the configured force.
    lastLaunch_ = {0, force};
}

void SmartProjectileAttack::OnEnable() {
    // A deactivation ended the aim or the reload; a disable alone did not, so end it here too.
    StopRoutine(aiming_);
    aiming_ = {};
    isAvailable = true;
}

double SmartProjectileAttack::now() const { return engine().time.timeSinceLevelLoad; }

// Returns an empty string when aiming can work, otherwise the reason for the log.
std::string SmartProjectileAttack::aimProblem() const {
    if (!firePoint) return "no firePoint";
    const engine::Engine& e = engine();
    // closestApproach ends early only once the arc falls below the target, so without a downward
    // pull each candidate would run to the sample limit. The negated comparison rejects NaN as
    // well.
    if (!(engine::PhysicsWorld::of(const_cast<engine::Engine&>(e)).gravity().y * gravityScale < 0))
        return "gravity x gravityScale does not pull down, so the simulated arc never falls";
    // This product is the time between samples: 0.1 times a 0.02 s step gives 0.002 s. At zero,
    // every sample would fall on the launch point.
    if (!(stepCheck * e.time.fixedDeltaTime > 0)) return "stepCheck x the fixed step is not positive";
    return {};
}

// True means that the sequence has begun, not that a projectile is out. A call while aiming or
// reloading is refused with false.
bool SmartProjectileAttack::Shoot(engine::SceneObject* targetPosition) {
    if (!isAvailable) return false;
    const engine::SceneObject* fallback = fixedTarget.get();
    // The given target counts only in DetectedTarget mode; in other modes, or when it is null,
    // fixedTarget is used.
    const bool detected = shootingTarget == ShootingTarget::DetectedTarget && targetPosition;
    std::string problem = aimProblem();
    if (problem.empty() && !detected && !fallback) problem = "no fixedTarget and no target given";
    if (!problem.empty()) {
        // Logged once per component, so a caller that retries every frame does not flood the log.
        if (!reported_) engine::Log::error(sceneObject().name + ": SmartProjectileAttack cannot aim: " + problem);
        reported_ = true;
        return false;
    }
    forceManualShoot = detected;
    float targetX;
    if (detected) {
        // The position is copied, so the shot goes to where the target stood at the request, even
        // if it moves or disappears.
        forceManualShootPoint = targetPosition->transform().position().xy();
        targetX = forceManualShootPoint.x;
    } else {
        targetX = fallback->transform().position().x;
    }
    isTargetRight = transform().position().x < targetX;
    isAvailable = false;
    aiming_ = StartRoutine(CheckTarget());
    return true;
}

// Samples the arc and returns the smallest squared distance to the target. From (0, 0) with
// velocity (3, 4) and gravity -10, the sample at 0.5 s is (1.5, 0.75). x1 and y1 keep the last
// sample after the call.
float SmartProjectileAttack::closestApproach(engine::Vec2 from, engine::Vec2 target, Launch launch, float gravity,
                                             float sampleSeconds) {
    const engine::Vec2 v = UltiHelper::AngleToVector2(launch.angle) * launch.force;
    float closest = kFar * kFar;
    float prevY = from.y;
    for (int i = 0; i < kMaxSamples; ++i) {
        const float t = static_cast<float>(i) * sampleSeconds;
        x1 = from.x + v.x * t;
        y1 = from.y + v.y * t + 0.5f * gravity * t * t;
        closest = std::min(closest, engine::Vec2{x1 - target.x, y1 - target.y}.sqrLength());
        // Both conditions are needed: a shot at a higher target starts below it but is still
        // rising, and one falling from above may still be getting closer.
        if (y1 < prevY && y1 < target.y) break;  // falling below the target: no closer from here
        prevY = y1;
    }
    return closest;
}

// Steps one quantity, force for FixedAngle and angle otherwise, while each candidate passes closer
// than the one before. Squared distances of 9, 4, 1 and 2 end the search at the fourth candidate,
// and that one is returned.
SmartProjectileAttack::Launch SmartProjectileAttack::SearchLaunch(engine::Vec2 from, engine::Vec2 target,
                                                                  float gravityY, float sampleSeconds) {
    const float gravity = gravityY * gravityScale;
    Launch launch = shootingType == ShootingType::FixedAngle
                        ? Launch{fixedAngle, 1}
                        : Launch{UltiHelper::Vector2ToAngle(target - from), force};
    float best = kFar * kFar;  // squared distances: the same order, no square roots
    for (int n = 0; n < kMaxLaunches; ++n) {
        const float closest = closestApproach(from, target, launch, gravity, sampleSeconds);
        if (closest >= best) break;
        best = closest;
        // Both signs raise the arc: toward a target on the right, 45 degrees becomes 46 with a
        // step of 1; toward the left, 135 becomes 134.
        if (shootingType == ShootingType::FixedAngle) launch.force += stepForceCheck;
        else launch.angle += isTargetRight ? stepAngleCheck : -stepAngleCheck;
    }
    // Keeps the force that was found, although the next FixedAngle search starts again from 1.
    if (shootingType == ShootingType::FixedAngle) force = launch.force;
    return launch;
}

engine::Routine SmartProjectileAttack::CheckTarget() {
    co_await engine::NextFrame{};
    const engine::SceneObject* muzzle = firePoint.get();
    const engine::SceneObject* fallback = fixedTarget.get();
    if (!muzzle || (!forceManualShoot && !fallback)) {  // removed while aiming
        // Availability must be given back here, or Shoot would refuse every request until the
        // component is enabled again.
        isAvailable = true;
        co_return;
    }
    const engine::Vec2 from = muzzle->transform().position().xy();
    const engine::Vec2 target = forceManualShoot ? forceManualShootPoint : fallback->transform().position().xy();
    engine::Engine& e = engine();
    const Launch launch = SearchLaunch(from, target, engine::PhysicsWorld::of(e).gravity().y,
                                       stepCheck * e.time.fixedDeltaTime);
    if (engine::SceneObject* barrel = cannonBody.get()) barrel->transform().setEulerAngles({0, 0, launch.angle});
    co_await engine::NextFrame{};

    if (auto* a = anim.get()) a->SetTrigger("fire");
    CloneStock& stock = CloneStock::of(e);
    // Starts at the point used in the search, even if turning the barrel has moved the muzzle, and
    // passes on the same gravityScale, so the flight matches the simulated arc.
    if (engine::SceneObject* shot = stock.take(arrow, engine::Vec3{from.x, from.y, 0}, engine::Quat::identity()))
        if (auto* flying = shot->GetComponent<ArrowProjectile>())
            flying->Init(UltiHelper::AngleToVector2(launch.angle) * launch.force, gravityScale);
    SoundManager::PlaySfx(soundShoot, soundShootVolume);
    const engine::SceneObject* head = headPos.get();
    stock.take(startFX, (head ? head->transform() : transform()).position(), engine::Quat::identity());
    lastLaunch_ = launch;
    // Replaces the handle of this ending routine, so OnEnable stops the reload if it is still
    // running.
    aiming_ = StartRoutine(ReloadingCo());
}

// The next shot is possible 0.2 s after the longer of 0.1 s and shootRate: a shootRate of 1 gives
// about 1.2 s, and 0.05 gives about 0.3 s.
engine::Routine SmartProjectileAttack::ReloadingCo() {
    isAvailable = false;
    lastShoot = now();
    co_await engine::WaitSeconds{0.1f};
    co_await engine::WaitUntil{[this] { return now() >= lastShoot + shootRate; }};
    if (auto* a = anim.get()) a->SetTrigger("idle");
    co_await engine::WaitSeconds{0.2f};
    isAvailable = true;
}

}  // namespace game
