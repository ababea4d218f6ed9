#pragma once
// A button that shows a dart hitting where it was touched, then sends functionCall to its target.
// A new press restarts the wait; hiding the button cancels it.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class BtnShowDartHitFX : public engine::Component {
public:
    engine::Ref<engine::SceneObject> dartFX;
    engine::Ref<engine::SceneObject> targetScript;
    float timeCallFunction = 0.25f;
    std::string functionCall = "Play";

    void Start() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder& b);

    void OnClick();
    void CallFunction();
};

}  // namespace game
