#pragma once
// The ten keyboard bindings shared by DefaultValue and its stand-by, DefaultValueKeyboard. Content sets
// them by engine key name ("Left", "Space", "None").
#include "engine/core/Component.hpp"
#include "engine/input/Key.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class KeyBindings : public engine::Component {
public:
    engine::Key keyMoveLeft = engine::Key::None;
    engine::Key keyMoveRight = engine::Key::None;
    engine::Key keyMoveDown = engine::Key::None;
    engine::Key keyJump = engine::Key::None;
    engine::Key keyMelee = engine::Key::None;
    engine::Key keyNormalBullet = engine::Key::None;
    engine::Key keyPowerBullet = engine::Key::None;
    engine::Key keyGod = engine::Key::None;
    engine::Key keyPause = engine::Key::None;
    engine::Key keyDogge = engine::Key::None;

    // The bindings in force: DefaultValue's when one exists, else DefaultValueKeyboard's, else null.
    // Use it within the call; do not keep the pointer.
    static const KeyBindings* current();
    static void Describe(engine::TypeBuilder& b);

protected:
    KeyBindings() = default;
    KeyBindings(const KeyBindings&) = default;
};

}  // namespace game
