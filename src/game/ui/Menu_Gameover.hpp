#pragma once
// The game-over panel: the attempt count, and "try again" reloading the level.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Menu_Gameover : public engine::Component {
public:
    engine::Ref<engine::Text> attemptTxt;

    void OnEnable() override;
    static void Describe(engine::TypeBuilder& b);

    void TryAgain();
};

}  // namespace game
