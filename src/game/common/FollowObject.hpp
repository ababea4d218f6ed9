#pragma once
// Keeps its object at a target's position plus an offset, on either axis or both (the main camera
// when no target is set). A target that goes away leaves it where it is.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class FollowObject : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Vec2 offset;
    bool followX = true;
    bool followY = true;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    void Init(engine::SceneObject* _target) { target = _target; }
};

}  // namespace game
