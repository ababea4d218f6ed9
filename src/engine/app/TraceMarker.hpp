#pragma once
// Marks an object whose position the run trace lists under "objects" (demo and test scenes).
#include "engine/core/Component.hpp"

namespace engine {

class TypeBuilder;

class TraceMarker : public Component {
public:
    static void Describe(TypeBuilder&) {}
};

}  // namespace engine
