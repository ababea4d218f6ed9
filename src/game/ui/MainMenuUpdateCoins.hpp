#pragma once
// The coin balance on a menu, read from the store every frame.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class MainMenuUpdateCoins : public engine::Component {
public:
    engine::Ref<engine::Text> coins;

    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
