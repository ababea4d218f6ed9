#pragma once
// Scene loading by name or build index (assets/Scenes/<name>.json, build list in project data),
// at once or in the background. A scene switch happens at the end of the frame that asked for it;
// a request while another is pending is ignored.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.hpp"

namespace engine {

class Engine;
class Scene;

// Progress of a background load: [0, 0.9] while frames keep running, then 1 once switched.
struct SceneLoadProgress {
    std::string scene;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
};

class SceneManager : public EngineSystem {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    static SceneManager& of(Engine& engine);

    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<const SceneLoadProgress> LoadSceneAsync(std::string_view name);
    std::shared_ptr<const SceneLoadProgress> LoadSceneAsync(int buildIndex);
    bool busy() const { return pending_ != nullptr; }

    // Called with the message when a scene fails to load (the game returns to its menu); the error
    // is also logged.
    std::function<void(const std::string& error)> onLoadError;
    const std::string& lastError() const { return lastError_; }

    void endFrame(Engine&) override;

private:
    struct Pending {
        std::string name;
        int index;
        std::shared_ptr<const nlohmann::json> document;
        std::shared_ptr<SceneLoadProgress> progress;
        int stage = 0;
    };
    // The build list's scene at that index; null (and reported) when there is none.
    const std::string* sceneAt(int buildIndex);
    bool request(std::string_view name, bool background);
    bool readDocument(Pending& p);
    void build(Pending& p, Scene& scene);
    void report(const std::string& error);

    Engine& engine_;
    std::unique_ptr<Pending> pending_;
    std::string lastError_;
};

}  // namespace engine
