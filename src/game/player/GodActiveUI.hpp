#pragma once
// The god button: shown while the stock of god powers ("storeGod") is above 0, with the count; the
// button or the god key spends one and starts god mode.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class GodActiveUI : public engine::Component {
public:
    engine::Ref<engine::Text> godLeftTxt;
    engine::Ref<engine::SceneObject> godBtn;

    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    // Spends one god power, unless god mode already runs or the character is not playing.
    void Active();
};

}  // namespace game
