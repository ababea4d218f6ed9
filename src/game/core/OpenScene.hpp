#pragma once
// A button that opens a scene that is not a level (the level to play is cleared first).
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class OpenScene : public engine::Component {
public:
    std::string sceneName = "scene name";

    void Open();
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
