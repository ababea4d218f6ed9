/*
 * Reads a sorting layer's name from content and accepts it only if the project lists it; the error
 * names the valid layers.
 */
#include "engine/render/SortingLayer.hpp"

#include "engine/content/ProjectSettings.hpp"

namespace engine {

void FieldCodec<SortingLayer>::read(const nlohmann::json& v, SortingLayer& out, FieldReadContext& ctx) {
    // Checked first, since get_ref throws its own type error on a non-string.
    if (!v.is_string()) ctx.fail("expected a sorting layer name");
    const auto& name = v.get_ref<const std::string&>();
    if (ctx.project().sortingLayer(name) < 0) {
        std::string known;
        for (const auto& layer : ctx.project().sortingLayers()) known += (known.empty() ? "" : ", ") + layer;
        ctx.fail("unknown sorting layer \"" + name + "\" (project.json lists " + known + ")");
    }
    out.name = name;
}

}  // namespace engine
