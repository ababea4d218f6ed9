#pragma once
// Stateless helpers kept beside the pool: angles, weighted picks, clip lengths, facing a target.
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class Animator;
class Random;
class Transform;
}  // namespace engine

namespace game {

class UltiHelper {
public:
    UltiHelper() = delete;

    // The unit vector `degree` degrees counter-clockwise from +x.
    static engine::Vec2 AngleToVector2(float degree);
    // atan2(y, x) in degrees, -180 ... 180.
    static float Vector2ToAngle(engine::Vec2 vec2);
    static float angleInput(engine::Vec2 input);
    // An index chosen in proportion to its weight; negative, zero and NaN weights are never chosen,
    // the first +infinity wins outright, and an empty list (or nothing choosable) gives -1.
    static int GetRandomWeightedIndex(const std::vector<float>& weights, engine::Random& random);
    // The same pick for a given uniform draw r in [0, 1].
    static int WeightedIndexFor(const std::vector<float>& weights, float r);
    // Length of the clip `animName` of the animator's controller over its speed; 0 and an error
    // line when there is no such clip.
    static float GetAnimDuration(std::string_view animName, const engine::Animator& anim);
    // Turns `owner` about z so its +x points at `target`, plus `offsetZ` degrees.
    static void LookAtTarget(engine::Transform& owner, const engine::Transform& target, float offsetZ);
};

}  // namespace game
