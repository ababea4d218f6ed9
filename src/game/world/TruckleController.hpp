#pragma once
// A pulley pair: weight on one platform sinks it and raises the other, up to the limit markers;
// unloaded, the pair drifts back to where it started. Both sides carry their riders.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class PlatformController;

class TruckleController : public engine::Component {
public:
    engine::Ref<PlatformController> firstPlatform;   // the left side
    engine::Ref<PlatformController> secondPlatform;  // the right side
    engine::Ref<engine::SceneObject> limitLeftPoint;
    engine::Ref<engine::SceneObject> limitRightPoint;
    float speedHasPlayer = 2;
    float speedNoPlayer = 1;
    engine::Vec3 originalLeftPoint, originalRightPoint;
    bool isPlayerStand = false;
    bool isPlayerStandOnRight = false;
    bool isLimited = false;
    bool isObjectStandingOn = false;

    void Start() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& b);

private:
    // Moves the first side down by `down` and the second up by as much, carrying riders.
    void Tilt(float down);
};

}  // namespace game
