#pragma once
// Marks the parent object of a path's waypoint markers; it has no behaviour of its own.
#include "engine/core/Component.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class PathDefinition : public engine::Component {
public:
    static void Describe(engine::TypeBuilder&) {}
};

}  // namespace game
