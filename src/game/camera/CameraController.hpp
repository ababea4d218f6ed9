#pragma once
// A plain smooth follower for scenes without the level camera (story scenes).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class CameraController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    float trackingSpeed = 2;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
