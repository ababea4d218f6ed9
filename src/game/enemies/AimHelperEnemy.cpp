/*
 * Works out the aim angle with atan2, from -180 to 180 degrees, and keeps the latest result in one
 * value shared by all shooters.
 */
#include "game/enemies/AimHelperEnemy.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"

namespace game {

float AimHelperEnemy::Aim(const engine::Transform& fromPos, const engine::Transform& toPos, bool) {
    engine::Vec2 d = (toPos.position().xy() + engine::Vec2{0, offsetTargetY} - fromPos.position().xy()).normalized();
    shootAngle_ = std::atan2(d.y, d.x) * engine::kRad2Deg;
    return shootAngle_;
}

}  // namespace game
