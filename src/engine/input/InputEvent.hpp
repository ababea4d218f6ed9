#pragma once
// One line of an --input timeline or --record file:
//     <frame> press|release <Key>
//     <frame> tap|down <x> <y>                 (reference pixels, see PointerEvent.hpp)
//     <frame> move|up <x> <y> [<pointer id>]
// A tap is a down and an up in the same frame. A move or up names its pointer by id (the recorder
// writes one while several pointers are down) or else belongs to the nearest pointer that is down.
#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"

namespace engine {

struct InputEvent {
    enum class Kind { Press, Release, Tap, Down, Move, Up };
    int frame = 0;
    Kind kind = Kind::Press;
    Key key = Key::None;  // Press and Release
    Vec2 position;        // the pointer kinds
    int pointer = -1;     // Move and Up: the pointer's id, or -1 for the nearest
    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
