#pragma once
// A world button: shows its lock, and cannot be pressed, until that world is reached.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MainMenu_World : public engine::Component {
public:
    int worldNumber = 1;
    engine::Ref<engine::SceneObject> Locked;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
