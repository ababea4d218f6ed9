#pragma once
// The probe that tells an enemy whether the player is in front: a fan of look-ahead lines, a circle
// or a box, on the side asked for.
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class CheckTargetHelper : public engine::Component {
public:
    enum class CheckTargetType { LookAHead = 0, Circle = 1, Box = 2 };

    CheckTargetType checkTargetType = CheckTargetType::LookAHead;
    engine::LayerMask targetLayer;
    engine::Ref<engine::SceneObject> checkPoint;
    float detectDistance = 5;
    float width = 5;
    int numberLineCheck = 5;
    float radius = 3;
    engine::Vec2 circleOffset;
    engine::Vec2 size{5, 2};
    engine::Vec2 boxOffset;
    int dir = 1;
    engine::Vec3 limitUp;

    // The object the probe sees on that side (1 right, anything else left), or null.
    engine::SceneObject* CheckTarget(int direction);
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game

DUSK_ENUM_NAMES(game::CheckTargetHelper::CheckTargetType, {"LookAHead", game::CheckTargetHelper::CheckTargetType::LookAHead},
                {"Circle", game::CheckTargetHelper::CheckTargetType::Circle},
                {"Box", game::CheckTargetHelper::CheckTargetType::Box});
