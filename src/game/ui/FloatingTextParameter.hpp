#pragma once
// What a floating text shows: its message, where over its owner, and in which colour.
#include <string>

#include "engine/core/Math.hpp"

namespace game {

struct FloatingTextParameter {
    std::string message = "MESSAGE";
    engine::Vec2 localTextOffset{0, 1};
    engine::Color textColor{1, 0.92f, 0.016f, 1};  // yellow
};

}  // namespace game
