#pragma once
// Draws a path (a moving platform's track) through marker objects with the object's line
// renderer: once at the start, or every frame with updateOnPlay, a tenth of a unit toward the viewer.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/LineRenderer.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class DrawLineHelper : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Paths;  // parent of the markers
    std::vector<engine::Ref<engine::SceneObject>> objectLocalWaypoints;
    std::vector<engine::Vec3> localWaypoints;
    std::vector<engine::Vec3> globalWaypoints;
    engine::Ref<engine::LineRenderer> lineRen;
    bool updateOnPlay = false;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
