#pragma once
// Base of every ray-cast mover: the box collider the rays start from, the layers they hit, the ray
// counts and spacing, and the inset corners of the box. Controller2D and the moving platforms
// derive from it.
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/player/RaycastOrigins.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class RaycastController : public engine::Component {
public:
    static constexpr float skinWidth = 0.015f;

    engine::LayerMask collisionMask;
    bool horizontalCollide = true;
    int horizontalRayCount = 4;  // raised to at least 2 before the first frame
    int verticalRayCount = 4;
    float horizontalRaySpacing = 0;  // computed before the first frame
    float verticalRaySpacing = 0;
    // Set in content, else the box collider of this object.
    engine::Ref<engine::BoxCollider> boxcollider;
    RaycastOrigins raycastOrigins;

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    // Ray counts and spacing from the box as it is now; a later resize is not followed.
    void CalculateRaySpacing();
    // The inset corners from the box's current world bounds.
    void UpdateRaycastOrigins();

protected:
    // The box, or null after reporting that the mover cannot work (it then stops for good).
    engine::BoxCollider* requireBox();
    // The box's world bounds shrunk by the skin width on every side.
    static engine::Rect shrunkBounds(const engine::BoxCollider& box);

private:
    bool reportedMissingBox_ = false;
};

}  // namespace game
