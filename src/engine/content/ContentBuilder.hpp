#pragma once
// Builds scene objects from one content file (a template or a scene). Objects are created in the
// target scene; in the template scene they are prototypes that never wake. Throws ContentError
// naming the file and JSON path; the caller destroys what was built (see built()).
//
// Object keys: name, tag, layer, active, position, rotation (z degrees or Euler [x,y,z]), scale,
// components [{"type": T, field: value...}], children [...]. A template instance is an object with
// "template": path, the same keys as overrides, and "set": {"Type": {...}, "Child/Path:Type": {...}}.
// References: {"ref": "A/B"} from the file's root (a template) or from a root object's name (a
// scene), {"ref": ..., "component": "Type"}, {"template": path}.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace engine {

class ContentOrigins;
class Engine;
class Resources;
class Scene;
class SceneObject;

class ContentBuilder : public FieldReadContext {
public:
    // Deeper nesting of "children", or of templates inside templates, is a content error: hostile
    // files would otherwise run the builder out of stack.
    static constexpr int kMaxNesting = 64;

    ContentBuilder(Engine& engine, Resources& resources, std::string file, Scene& target);

    // A scene document: {"objects": [...]}. Returns the root objects.
    std::vector<SceneObject*> buildScene(const nlohmann::json& document);
    // A template document: one object. `root` is created by the caller (so references to the
    // template from inside itself can resolve while it is built) and filled here.
    void buildTemplate(const nlohmann::json& document, SceneObject& root);
    // Every root object created so far, to clean up after a failure.
    const std::vector<SceneObject*>& built() const { return roots_; }

    void resolveObject(const nlohmann::json& value, std::function<void(SceneObject&)> assign) override;
    [[noreturn]] void fail(const std::string& message) override;
    std::string location() const override;
    const ProjectSettings& project() const override;
    void pushPath(const std::string& segment) override { path_.push_back(segment); }
    void popPath() override { path_.pop_back(); }

private:
    SceneObject& buildObject(const nlohmann::json& v, SceneObject* parent, SceneObject* into);
    void applyObjectKeys(const nlohmann::json& v, SceneObject& object, bool instance);
    void addComponents(const nlohmann::json& list, SceneObject& object);
    void applySet(const nlohmann::json& set, SceneObject& instance);
    void readFields(const nlohmann::json& fields, Component& component, bool skipType);
    void resolveDeferred();
    SceneObject* findRef(const std::string& path) const;
    std::string joinedPath() const;

    struct Deferred {
        nlohmann::json value;
        std::vector<std::string> path;
        std::function<void(SceneObject&)> assign;
    };
    Engine& engine_;
    Resources& resources_;
    std::string file_;
    Scene& scene_;
    SceneObject* templateRoot_ = nullptr;
    std::vector<SceneObject*> roots_;
    std::vector<std::string> path_;
    int depth_ = 0;  // "children" levels above the object being built
    std::vector<Deferred> deferred_;
    ContentOrigins* origins_;  // null unless the engine keeps where content came from
};

}  // namespace engine
