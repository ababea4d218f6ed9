/*
 * Picks the key bindings in force and registers the ten key fields by name. The choice is made
 * afresh on each call, so a DefaultValue that appears later takes over from the stand-by.
 */
#include "game/core/KeyBindings.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/DefaultValueKeyboard.hpp"

namespace game {

const KeyBindings* KeyBindings::current() {
    if (const DefaultValue* defaults = DefaultValue::Instance.get()) return defaults;
    return DefaultValueKeyboard::Instance.get();
}

// The strings are the names content uses; changing one breaks files that set it.
void KeyBindings::Describe(engine::TypeBuilder& b) {
    b.field("keyMoveLeft", &KeyBindings::keyMoveLeft)
        .field("keyMoveRight", &KeyBindings::keyMoveRight)
        .field("keyMoveDown", &KeyBindings::keyMoveDown)
        .field("keyJump", &KeyBindings::keyJump)
        .field("keyMelee", &KeyBindings::keyMelee)
        .field("keyNormalBullet", &KeyBindings::keyNormalBullet)
        .field("keyPowerBullet", &KeyBindings::keyPowerBullet)
        .field("keyGod", &KeyBindings::keyGod)
        .field("keyPause", &KeyBindings::keyPause)
        .field("keyDogge", &KeyBindings::keyDogge);
}

}  // namespace game
