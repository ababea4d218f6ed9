#pragma once
// The cannon: before each shot it simulates the arrow's ballistic arc and searches for the launch
// that brings it closest to the target (raising the speed at a fixed angle, or the angle at a fixed
// speed), turns its barrel to that angle, fires and reloads. The grounded enemy with the cannon
// weapon asks it to Shoot; a busy cannon refuses and the caller tries again later.
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {


class SmartProjectileAttack : public engine::Component {
public:
    enum class ShootingType { FixedAngle = 0, FixedForce = 1 };
    enum class ShootingTarget { FixedTarget = 0, DetectedTarget = 1 };
    using Marker = engine::Ref<engine::SceneObject>;

    ShootingType shootingType = ShootingType::FixedAngle;
    ShootingTarget shootingTarget = ShootingTarget::FixedTarget;
    Marker arrow;  // a template carrying an ArrowProjectile
    Marker startFX;
    float shootRate = 1;
    float gravityScale = 1;
    Marker fixedTarget;
    float stepCheck = 0.1f;
    Marker headPos;
    Marker cannonBody;
    float fixedAngle = 45;
    float stepForceCheck = 0.5f;
    float force = 20;
    float stepAngleCheck = 1;
    float soundShootVolume = 0.5f;
    std::vector<engine::AudioClipRef> soundShoot;
    Marker firePoint;

    float x1 = 0;
    float y1 = 0;
    bool isTargetRight = false;
    double lastShoot = 0;
    bool isAvailable = true;
    engine::Ref<engine::Animator> anim;
    bool forceManualShoot = false;
    engine::Vec2 forceManualShootPoint;

    struct Launch {
        float angle;  // degrees counter-clockwise from +x
        float force;  // launch speed
    };

    void Reserve() override;
    void Awake() override;
    // A cut aim or reload must not silence the cannon for good.
    void OnEnable() override;
    // Starts one aimed shot; false while aiming, firing or reloading, or when it cannot aim at all.
    bool Shoot(engine::SceneObject* targetPosition);
    // The aim search from `from` at `target` under vertical gravity `gravityY`, sampling every
    // `sampleSeconds`: the launch it ends on, one step past the best (FixedAngle leaves its speed in
    // `force`). Needs gravityY × gravityScale < 0 and sampleSeconds > 0 (Shoot checks both).
    Launch SearchLaunch(engine::Vec2 from, engine::Vec2 target, float gravityY, float sampleSeconds);
    // The last launch fired (angle 0 and `force` before the first).
    const Launch& lastLaunch() const { return lastLaunch_; }
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine CheckTarget();
    engine::Routine ReloadingCo();
    // Why this cannon cannot aim now, or empty.
    std::string aimProblem() const;
    // Squared distance from the arc of (angle, force) to the target at its closest sample.
    float closestApproach(engine::Vec2 from, engine::Vec2 target, Launch launch, float gravity, float sampleSeconds);
    double now() const;

    engine::RoutineHandle aiming_;
    Launch lastLaunch_{0, 20};
    bool reported_ = false;
};

}  // namespace game

DUSK_ENUM_NAMES(game::SmartProjectileAttack::ShootingType,
                {"FixedAngle", game::SmartProjectileAttack::ShootingType::FixedAngle},
                {"FixedForce", game::SmartProjectileAttack::ShootingType::FixedForce});
DUSK_ENUM_NAMES(game::SmartProjectileAttack::ShootingTarget,
                {"FixedTarget", game::SmartProjectileAttack::ShootingTarget::FixedTarget},
                {"DetectedTarget", game::SmartProjectileAttack::ShootingTarget::DetectedTarget});
