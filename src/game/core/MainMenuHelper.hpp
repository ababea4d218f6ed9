#pragma once
// The help page of the settings: hidden until its button shows it.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MainMenuHelper : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Helper;

    void Start() override;
    void ShowHelper();
    void HideHelper();
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
