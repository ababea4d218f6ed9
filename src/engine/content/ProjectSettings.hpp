#pragma once
// Project-wide data read from assets/project.json: tags, the 32 layers and their collision matrix,
// sorting layers, the execution order of component types and the scene build list.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/LayerMask.hpp"

namespace engine {

class Engine;

class ProjectSettings {
public:
    // Reads and checks a project file; on failure `error` names the file and JSON path.
    static std::optional<ProjectSettings> load(const std::filesystem::path& file, std::string& error);
    // Those of assets/project.json, read once (built-in defaults when it cannot be read, with an
    // error logged).
    static const ProjectSettings& defaults();
    // The settings of the current engine; the defaults when there is none or it has none.
    static const ProjectSettings& active();
    // Makes `settings` the engine's, execution order included. Before its components are made.
    static void install(Engine& engine, ProjectSettings settings);

    const std::vector<std::string>& tags() const { return tags_; }
    bool hasTag(std::string_view tag) const;
    // Layer index by name, or -1.
    int layer(std::string_view name) const;
    const std::string& layerName(int index) const;
    // Mask of the named layers (unknown names add nothing).
    LayerMask mask(std::initializer_list<std::string_view> names) const;
    bool collides(int layerA, int layerB) const;
    // The layers that collide with `layer`.
    LayerMask collisionMask(int layer) const { return layer >= 0 && layer < 32 ? LayerMask{matrix_[layer]} : LayerMask{}; }
    // The layers movers treat as solid (content keeps trigger areas off them).
    LayerMask solidLayers() const { return solidLayers_; }
    // Sorting layer position by name, or -1.
    int sortingLayer(std::string_view name) const;
    const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
    int executionOrder(std::string_view type) const;
    const std::vector<std::string>& scenes() const { return scenes_; }
    int sceneIndex(std::string_view name) const;

private:
    std::vector<std::string> tags_;
    std::array<std::string, 32> layers_;
    std::array<uint32_t, 32> matrix_{};
    LayerMask solidLayers_;
    std::vector<std::string> sortingLayers_;
    std::map<std::string, int, std::less<>> executionOrder_;
    std::vector<std::string> scenes_;
};

// Content form of a layer mask: a list of layer names.
template <>
struct FieldCodec<LayerMask> {
    static void read(const nlohmann::json& v, LayerMask& out, FieldReadContext& ctx);
};

}  // namespace engine
