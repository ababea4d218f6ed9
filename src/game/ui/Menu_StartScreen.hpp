#pragma once
// The start screen's texts: the level number and the attempt count, or "TEST GAMEPLAY" for a
// level scene started on its own.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Menu_StartScreen : public engine::Component {
public:
    engine::Ref<engine::Text> attempts;
    engine::Ref<engine::Text> worldTxt;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
