#pragma once
// A sorting layer by name: one of the ordered "sortingLayers" of assets/project.json. Earlier layers
// are drawn first (further back).
#include <string>

#include "engine/core/FieldCodec.hpp"

namespace engine {

struct SortingLayer {
    std::string name = "Default";
    bool operator==(const SortingLayer&) const = default;
};

// Content form: the layer's name; a name the project does not list is an error.
template <>
struct FieldCodec<SortingLayer> {
    static void read(const nlohmann::json& v, SortingLayer& out, FieldReadContext& ctx);
};

}  // namespace engine
