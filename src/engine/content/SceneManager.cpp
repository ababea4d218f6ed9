/*
 * Turns a scene name into an engine scene switch. request checks the name against the build list;
 * a direct load reads the document at once and hands the engine a callback, while a background
 * load is parked in pending_ and moved on one stage per endFrame. Both end in build, which fills
 * the new scene when the engine calls back. One request is accepted at a time, guarded by pending_
 * and by the engine's own pending switch.
 */
#include "engine/content/SceneManager.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ContentBuilder.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonDocumentCache.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

SceneManager& SceneManager::of(Engine& engine) {
    if (auto* m = engine.system<SceneManager>()) return *m;
    return engine.addSystem<SceneManager>(engine);
}

void SceneManager::report(const std::string& error) {
    lastError_ = error;
    Log::error(error);
    if (onLoadError) onLoadError(error);
}

bool SceneManager::LoadScene(std::string_view name) { return request(name, false); }

const std::string* SceneManager::sceneAt(int buildIndex) {
    const auto& scenes = ProjectSettings::active().scenes();
    if (buildIndex >= 0 && buildIndex < static_cast<int>(scenes.size())) return &scenes[buildIndex];
    report("no scene at build index " + std::to_string(buildIndex));
    return nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
    const std::string* name = sceneAt(buildIndex);
    return name && request(*name, false);
}

std::shared_ptr<const SceneLoadProgress> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!request(name, true) || !pending_) return nullptr;
    return pending_->progress;
}

std::shared_ptr<const SceneLoadProgress> SceneManager::LoadSceneAsync(int buildIndex) {
    const std::string* name = sceneAt(buildIndex);
    return name ? LoadSceneAsync(*name) : nullptr;
}

// The error has been reported by the time this returns false, so callers do not report it again.
bool SceneManager::readDocument(Pending& p) {
    std::string display = "Scenes/" + p.name + ".json";
    try {
        p.document = JsonDocumentCache::read(assetRoot() / display, display);
        return true;
    } catch (const ContentError& e) {
        report(e.what());
    }
    return false;
}

bool SceneManager::request(std::string_view name, bool background) {
    if (pending_ || engine_.sceneSwitchPending()) {
        Log::warning("scene \"" + std::string(name) + "\" requested while another load is pending; ignored");
        return false;
    }
    auto p = std::make_unique<Pending>();
    p->name = name;
    p->index = ProjectSettings::active().sceneIndex(name);
    p->progress = std::make_shared<SceneLoadProgress>();
    p->progress->scene = p->name;
    if (p->index < 0) {
        std::string known;
        for (const std::string& scene : ProjectSettings::active().scenes()) known += (known.empty() ? "" : ", ") + scene;
        report("scene \"" + p->name + "\" is not in the build list of project.json; the scenes are " + known);
        return false;
    }
    if (background) {
        // The file is read in endFrame, so a missing one shows up in progress, not in the returned
        // value.
        pending_ = std::move(p);
        return true;
    }
    // Read before the switch is asked for: if it fails, the current scene stays.
    if (!readDocument(*p)) return false;
    // The callback outlives this function, so it shares ownership of the request; a unique_ptr
    // would also make the lambda impossible to copy.
    auto shared = std::shared_ptr<Pending>(std::move(p));
    engine_.switchScene(shared->name, shared->index, [this, shared](Scene& scene) { build(*shared, scene); });
    return true;
}

void SceneManager::build(Pending& p, Scene& scene) {
    ContentBuilder builder(engine_, Resources::of(engine_), "Scenes/" + p.name + ".json", scene);
    try {
        builder.buildScene(*p.document);
    } catch (const ContentError& e) {
        // Removes the roots built before the error. Nothing is rethrown, so the engine sees the
        // callback return normally.
        for (SceneObject* root : builder.built()) engine_.Destroy(root);
        p.progress->failed = true;
        report(e.what());
    }
    // Reached on failure as well: isDone means finished, and failed tells which way.
    p.progress->progress = 1.0f;
    p.progress->isDone = true;
}

void SceneManager::endFrame(Engine&) {
    if (!pending_) return;
    Pending& p = *pending_;
    // The increment takes effect next frame: stage 0 reads the file (0.5), stage 1 reports 0.9,
    // stage 2 switches.
    switch (p.stage++) {
        case 0:  // the frame that asked: read the file
            if (!readDocument(p)) {
                p.progress->failed = true;
                p.progress->isDone = true;
                pending_.reset();
                return;
            }
            p.progress->progress = 0.5f;
            break;
        case 1:
            p.progress->progress = 0.9f;
            break;
        default: {
            // Empties pending_, so from here busy is false and the engine's pending switch is what
            // holds off further requests.
            auto shared = std::shared_ptr<Pending>(std::move(pending_));
            engine_.switchScene(shared->name, shared->index, [this, shared](Scene& scene) { build(*shared, scene); });
        }
    }
}

}  // namespace engine
