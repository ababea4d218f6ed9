#pragma once
// A button whose message reaches its target only after the dart-throw effect has played.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class DartButtonUI : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    std::string message = "Message";
    bool setValue = false;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    void OnClick();
    // Unsubscribes, then sends `message` with `setValue` to `target` (no receiver required).
    void CallFunction();
};

}  // namespace game
