/*
 * Turns the engine's current state into one JSON object and appends it to a file as a single line
 * after each late update. The building is a static function that needs no writer, so other callers
 * can get the same object from an engine and its hooks. Engine fields go in first and the game's
 * hook runs last.
 */
#include "engine/app/TraceWriter.hpp"

#include "engine/app/TraceMarker.hpp"

#include <algorithm>
#include <vector>
#include "engine/core/Engine.hpp"
#include "engine/services/DesktopAdProvider.hpp"
#include "engine/services/Services.hpp"

namespace engine {

// Only a reference to `hooks` is kept, so they must outlive the writer. A file that cannot be
// opened throws nothing here; ok() tells.
TraceWriter::TraceWriter(const std::string& file, const GameHooks& hooks) : out_(file), hooks_(hooks) {}

nlohmann::json TraceWriter::snapshot(Engine& engine, const GameHooks& hooks) {
    nlohmann::json line;
    line["frame"] = engine.time.frameCount;
    line["time"] = engine.time.time;
    line["scene"] = engine.activeScene().name();
    // Inactive markers are listed too (a broken platform, a hidden trap), in creation order.
    std::vector<TraceMarker*> markers;
    for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()})
        for (SceneObject* root : scene->roots())
            for (TraceMarker* m : root->GetComponentsInChildren<TraceMarker>(true)) markers.push_back(m);
    // The walk above goes scene by scene and root by root, so only this sort gives creation order
    // across both scenes.
    std::sort(markers.begin(), markers.end(), [](const TraceMarker* a, const TraceMarker* b) { return a->sequence() < b->sequence(); });
    // Without markers the key is left out rather than written as an empty array.
    if (!markers.empty()) {
        nlohmann::json objects = nlohmann::json::array();
        for (TraceMarker* m : markers) {
            Vec3 p = m->transform().position();
            objects.push_back({{"name", m->sceneObject().name},
                               {"x", p.x},
                               {"y", p.y},
                               {"active", m->sceneObject().activeInHierarchy()},
                               {"angle", m->transform().eulerAngles().z}});
        }
        line["objects"] = std::move(objects);
    }
    // A missing services system, another ad provider or no overlay on screen each leave "ad" out
    // of the line.
    if (Services* services = engine.system<Services>())
        if (auto* desktop = dynamic_cast<DesktopAdProvider*>(&services->ads()))
            if (auto overlay = desktop->overlay())
                line["ad"] = {{"kind", toString(overlay->kind)}, {"secondsLeft", overlay->secondsLeft}};
    // Run last, so the hook sees the filled line and can also replace a field set above.
    if (hooks.traceFields) hooks.traceFields(engine, line);
    return line;
}

void TraceWriter::afterLateUpdate(Engine& engine) {
    // A failed stream skips the snapshot too, and with it the game's hook. dump() without an
    // indent keeps the object on one line.
    if (out_) out_ << snapshot(engine, hooks_).dump() << '\n';
}

}  // namespace engine
