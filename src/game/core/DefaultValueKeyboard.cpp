/*
 * Claims its own Instance when no DefaultValue is registered at Awake; otherwise it destroys its
 * scene object and leaves that Instance as it was.
 */
#include "game/core/DefaultValueKeyboard.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/DefaultValue.hpp"

namespace game {

DUSK_COMPONENT(DefaultValueKeyboard);

void DefaultValueKeyboard::Describe(engine::TypeBuilder& b) { KeyBindings::Describe(b); }

void DefaultValueKeyboard::Awake() {
    if (DefaultValue::Instance) {
        engine().Destroy(&sceneObject());
        return;
    }
    Instance = this;
}

}  // namespace game
