#pragma once
// A loaded scene: owns its objects in creation order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

enum class SceneKind { Regular, Persistent, Templates };

class Scene {
public:
    Scene(std::string name, int buildIndex, SceneKind kind) : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    SceneKind kind() const { return kind_; }
    // Objects in creation order, destroyed ones excluded once the frame ends.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> roots() const;
    // First live object with this name (active or not).
    SceneObject* find(std::string_view name) const;

private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    SceneKind kind_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
