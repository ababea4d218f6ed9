#pragma once
// Stand-by key bindings for a level scene started without the main menu. When a DefaultValue exists
// it holds the bindings and this object removes itself.
#include "engine/core/Ref.hpp"
#include "game/core/KeyBindings.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class DefaultValueKeyboard : public KeyBindings {
public:
    static inline engine::Ref<DefaultValueKeyboard> Instance;

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
