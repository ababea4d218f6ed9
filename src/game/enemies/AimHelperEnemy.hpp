#pragma once
// The angle from a shooter to its target, for aimed shots.
namespace engine {
class Transform;
}

namespace game {

class AimHelperEnemy {
public:
    AimHelperEnemy() = delete;
    static inline float offsetTargetY = 0;  // raises the aim point; nothing changes it
    static float shootAngle() { return shootAngle_; }
    // Degrees counter-clockwise from +x, from `fromPos` to `toPos` (raised by offsetTargetY).
    static float Aim(const engine::Transform& fromPos, const engine::Transform& toPos, bool isFacingRight);

private:
    static inline float shootAngle_ = 0;
};

}  // namespace game
