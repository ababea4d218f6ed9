/*
 * Angles are degrees for callers and radians inside. The weighted pick is split in two: one
 * function draws the random number and the other turns weights and draw into an index, so a given
 * draw repeats the same result.
 */
#include "game/common/UltiHelper.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

namespace game {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

bool choosable(float w) { return w > 0 && !std::isnan(w); }
}  // namespace

engine::Vec2 UltiHelper::AngleToVector2(float degree) {
    float r = degree * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

float UltiHelper::Vector2ToAngle(engine::Vec2 vec2) { return std::atan2(vec2.y, vec2.x) * kRadToDeg; }

float UltiHelper::angleInput(engine::Vec2 input) { return Vector2ToAngle(input); }

// Two passes: the first sums the usable weights, the second walks their running share until it
// reaches r. With weights {1, 0, 3} and r = 0.5 the total is 4, index 0 reaches 0.25, index 1 is
// skipped and index 2 reaches 1, so 2 is returned.
int UltiHelper::WeightedIndexFor(const std::vector<float>& weights, float r) {
    float total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        float w = weights[i];
        if (std::isinf(w) && w > 0) return static_cast<int>(i);
        if (w >= 0 && !std::isnan(w)) total += w;
    }
    float cumulative = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Without this skip a draw of exactly 0 would pick a leading zero weight, since 0 <= 0
        // holds. It also keeps the division below from running when the total is 0.
        if (!choosable(weights[i])) continue;
        cumulative += weights[i] / total;
        if (r <= cumulative) return static_cast<int>(i);
    }
    return -1;
}

int UltiHelper::GetRandomWeightedIndex(const std::vector<float>& weights, engine::Random& random) {
    if (weights.empty()) return -1;
    return WeightedIndexFor(weights, random.value());
}

float UltiHelper::GetAnimDuration(std::string_view animName, const engine::Animator& anim) {
    const engine::AnimatorController* controller = anim.controller.get();
    // A missing controller ends in the same error and 0 as an unknown name. A clip of 1 second at
    // speed 2 gives 0.5.
    if (controller)
        for (const auto& clip : controller->clips())
            if (clip.name() == animName) return static_cast<float>(clip.length()) / anim.speed;
    engine::Log::error("no animation found with name: " + std::string(animName));
    return 0;
}

void UltiHelper::LookAtTarget(engine::Transform& owner, const engine::Transform& target, float offsetZ) {
    engine::Vec3 d = target.position() - owner.position();
    // The whole rotation is replaced, so a tilt about x or y is lost; the difference in z is
    // ignored.
    owner.setRotation(engine::Quat::fromEuler({0, 0, std::atan2(d.y, d.x) * kRadToDeg + offsetZ}));
}

}  // namespace game
