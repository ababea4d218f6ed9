#pragma once
// Reads plain asset files (animations, sounds, music) with the same field codecs that scene content
// uses, tracking the JSON path so a failure becomes one ContentError naming file and path:
//     AssetFileContext ctx("Sounds/Coin.json");
//     ctx.expectObject(doc, {"volume", "segments"});
//     ctx.optional(doc, "volume", volume);
// Object references have no meaning in these files and are reported as errors.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace engine {

// True when an asset name from content ("Hero", "Enemies/Slime") stays inside its asset folder:
// relative, no "..", no backslashes, no empty segments.
bool isSafeAssetName(std::string_view name);

class AssetFileContext final : public FieldReadContext {
public:
    explicit AssetFileContext(std::string file) : file_(std::move(file)) {}

    // Fails unless `v` is an object whose keys are all in `known` (a typo is an error, not a default).
    void expectObject(const nlohmann::json& v, std::initializer_list<std::string_view> known);
    // Fails unless `v` is an object; its keys are names of the caller's choosing.
    void expectObject(const nlohmann::json& v);
    void expectArray(const nlohmann::json& v);

    // Member `key` of `object` read into `out`; false (and `out` untouched) when absent.
    template <class T>
    bool optional(const nlohmann::json& object, const char* key, T& out) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        at(key, [&] { FieldCodec<T>::read(*it, out, *this); });
        return true;
    }
    template <class T>
    void required(const nlohmann::json& object, const char* key, T& out) {
        if (!optional(object, key, out)) fail(std::string("missing \"") + key + "\"");
    }

    // Runs `body` with `segment` appended to the error path.
    template <class F>
    void at(const std::string& segment, F&& body) {
        pushPath(segment);
        body();
        popPath();
    }

    [[noreturn]] void fail(const std::string& message) override;
    void pushPath(const std::string& segment) override { path_.push_back(segment); }
    void popPath() override { path_.pop_back(); }
    void resolveObject(const nlohmann::json& value, std::function<void(SceneObject&)> assign) override;
    const ProjectSettings& project() const override;

private:
    std::string file_;
    std::vector<std::string> path_;
};

}  // namespace engine
