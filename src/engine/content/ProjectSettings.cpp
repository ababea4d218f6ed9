/*
 * Loads the project file into a settings object and answers lookups on it by name or index. load
 * checks as it goes and turns a failure into one error string, so a caller gets either complete
 * settings or none. Layer names come first, since the collision pairs and solid layers are
 * resolved through them. active picks the engine's installed settings and otherwise the defaults,
 * which are loaded on first use and then kept.
 */
#include "engine/content/ProjectSettings.hpp"

#include <climits>

#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Thrown by the checks below and caught in load, which puts the file name in front; path is the
// JSON path of the faulty value.
struct Failure {
    std::string path, message;
};

// An absent optional key gives an empty list; a key that is present must be an array of strings,
// required or not.
std::vector<std::string> stringList(const nlohmann::json& root, const char* key, bool required) {
    if (!root.contains(key)) {
        if (required) throw Failure{std::string("/") + key, "missing"};
        return {};
    }
    const auto& v = root[key];
    if (!v.is_array()) throw Failure{std::string("/") + key, "expected an array of strings"};
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) throw Failure{std::string("/") + key + "/" + std::to_string(i), "expected a string"};
        out.push_back(v[i].get<std::string>());
    }
    return out;
}

}  // namespace

std::optional<ProjectSettings> ProjectSettings::load(const std::filesystem::path& file, std::string& error) {
    const std::string display = file.filename().string();
    try {
        nlohmann::json root = readJsonFile(file, display);
        if (!root.is_object()) throw Failure{"", "expected an object"};
        ProjectSettings s;
        s.tags_ = stringList(root, "tags", true);
        auto layers = stringList(root, "layers", true);
        // The slots and the mask bits number 32. With fewer names the remaining slots stay empty,
        // and layer never matches those.
        if (layers.size() > 32) throw Failure{"/layers", "at most 32 layers"};
        for (size_t i = 0; i < layers.size(); ++i) s.layers_[i] = layers[i];
        // Bit b of matrix_[a] says that a and b collide. All pairs start set, and the list below
        // clears some.
        s.matrix_.fill(0xffffffffu);
        if (root.contains("ignoreCollisions")) {
            const auto& pairs = root["ignoreCollisions"];
            if (!pairs.is_array()) throw Failure{"/ignoreCollisions", "expected an array of layer pairs"};
            for (size_t i = 0; i < pairs.size(); ++i) {
                std::string at = "/ignoreCollisions/" + std::to_string(i);
                const auto& p = pairs[i];
                if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
                    throw Failure{at, "expected a pair of layer names"};
                int a = s.layer(p[0].get<std::string>()), b = s.layer(p[1].get<std::string>());
                if (a < 0) throw Failure{at + "/0", "unknown layer \"" + p[0].get<std::string>() + "\""};
                if (b < 0) throw Failure{at + "/1", "unknown layer \"" + p[1].get<std::string>() + "\""};
                // Both rows are cleared to keep the matrix symmetric: for a = 3 and b = 5, row 3
                // loses bit 5 and row 5 loses bit 3.
                s.matrix_[a] &= ~(1u << b);
                s.matrix_[b] &= ~(1u << a);
            }
        }
        auto solid = stringList(root, "solidLayers", false);
        for (size_t i = 0; i < solid.size(); ++i) {
            int index = s.layer(solid[i]);
            if (index < 0) throw Failure{"/solidLayers/" + std::to_string(i), "unknown layer \"" + solid[i] + "\""};
            s.solidLayers_ = s.solidLayers_ | LayerMask::of(index);
        }
        s.sortingLayers_ = stringList(root, "sortingLayers", false);
        if (s.sortingLayers_.empty()) s.sortingLayers_ = {"Default"};
        if (root.contains("executionOrder")) {
            const auto& order = root["executionOrder"];
            if (!order.is_object()) throw Failure{"/executionOrder", "expected an object of type names to numbers"};
            for (const auto& [type, value] : order.items()) {
                if (!value.is_number_integer()) throw Failure{"/executionOrder/" + type, "expected an integer"};
                // The parser stores non-negative integers as unsigned, so both forms are tested in
                // their own type: 3000000000 is refused here, where get<int> would silently narrow
                // it.
                if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(INT_MAX)
                                               : value.get<int64_t>() < INT_MIN || value.get<int64_t>() > INT_MAX)
                    throw Failure{"/executionOrder/" + type, "integer out of range"};
                s.executionOrder_[type] = value.get<int>();
            }
        }
        s.scenes_ = stringList(root, "scenes", true);
        return s;
    } catch (const ContentError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        error = display + ": " + e.what();
    } catch (const Failure& f) {
        error = display + ": " + f.path + ": " + f.message;
    }
    return std::nullopt;
}

const ProjectSettings& ProjectSettings::defaults() {
    static const ProjectSettings settings = [] {
        std::string error;
        // Runs once, whatever the outcome: after a failed read the fallback below stays for the
        // rest of the process, with no scenes in its list.
        if (auto loaded = load(assetRoot() / "project.json", error)) return std::move(*loaded);
        Log::error(error + "; using built-in project defaults");
        ProjectSettings fallback;
        fallback.tags_ = {"Untagged"};
        fallback.layers_[0] = "Default";
        fallback.matrix_.fill(0xffffffffu);
        fallback.sortingLayers_ = {"Default"};
        return fallback;
    }();
    return settings;
}

// The reference points into settings owned elsewhere; ask again after install instead of keeping
// it.
const ProjectSettings& ProjectSettings::active() {
    const Engine* engine = Engine::currentOrNull();
    return engine && engine->project() ? *engine->project() : defaults();
}

void ProjectSettings::install(Engine& engine, ProjectSettings settings) {
    // Must come before the move on the next line, which empties settings.
    engine.setExecutionOrder(settings.executionOrder_);
    engine.setProject(std::make_shared<const ProjectSettings>(std::move(settings)));
}

bool ProjectSettings::hasTag(std::string_view tag) const {
    for (const auto& t : tags_)
        if (t == tag) return true;
    return false;
}

int ProjectSettings::layer(std::string_view name) const {
    // Unused slots hold empty names, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layers_[i] == name) return i;
    return -1;
}

const std::string& ProjectSettings::layerName(int index) const {
    static const std::string none;
    return index >= 0 && index < 32 ? layers_[index] : none;
}

LayerMask ProjectSettings::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m;
    for (auto n : names) m = m | LayerMask::of(layer(n));
    return m;
}

// The range tests come first because shifting a 32-bit value by 32 or more is undefined.
bool ProjectSettings::collides(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && (matrix_[a] >> b) & 1u;
}

int ProjectSettings::sortingLayer(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return static_cast<int>(i);
    return -1;
}

// A type the project does not list gets 0.
int ProjectSettings::executionOrder(std::string_view type) const {
    auto it = executionOrder_.find(type);
    return it == executionOrder_.end() ? 0 : it->second;
}

int ProjectSettings::sceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == name) return static_cast<int>(i);
    return -1;
}

void FieldCodec<LayerMask>::read(const nlohmann::json& v, LayerMask& out, FieldReadContext& ctx) {
    // An unsigned number is taken as the raw bits; otherwise the value must be a list of names.
    if (v.is_number_unsigned()) {
        out.bits = v.get<uint32_t>();
        return;
    }
    if (!v.is_array()) ctx.fail("expected a list of layer names");
    out = {};
    for (size_t i = 0; i < v.size(); ++i) {
        // The index is on the path while its name is checked, so an error points at that list
        // element.
        ctx.pushPath(std::to_string(i));
        if (!v[i].is_string()) ctx.fail("expected a layer name");
        int index = ctx.project().layer(v[i].get<std::string>());
        if (index < 0) ctx.fail("unknown layer \"" + v[i].get<std::string>() + "\"");
        out = out | LayerMask::of(index);
        ctx.popPath();
    }
}

}  // namespace engine
