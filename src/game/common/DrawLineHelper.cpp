/*
 * Start collects the markers under Paths and fills the waypoint lists; Update rebuilds the line's
 * points from them. Unless updateOnPlay is set, Start ends by asking the engine to destroy this
 * component.
 */
#include "game/common/DrawLineHelper.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(DrawLineHelper);

namespace {
constexpr engine::Vec3 kTowardViewer{0, 0, 0.1f};
}

void DrawLineHelper::Describe(engine::TypeBuilder& b) {
    b.field("Paths", &DrawLineHelper::Paths)
        .field("objectLocalWaypoints", &DrawLineHelper::objectLocalWaypoints)
        .field("lineRen", &DrawLineHelper::lineRen)
        .field("updateOnPlay", &DrawLineHelper::updateOnPlay);
}

void DrawLineHelper::Start() {
    if (const engine::SceneObject* paths = Paths.get()) {
        objectLocalWaypoints.clear();
        // Child order becomes the order of the line, and inactive children are left out.
        for (engine::SceneObject* child : paths->transform().children())
            if (child->activeSelf()) objectLocalWaypoints.emplace_back(child);
    }
    // With fewer than two markers, the points already in localWaypoints stand.
    if (objectLocalWaypoints.size() >= 2) {
        localWaypoints.clear();
        for (const auto& marker : objectLocalWaypoints)
            if (const engine::SceneObject* m = marker.get()) localWaypoints.push_back(m->transform().localPosition());
    }
    globalWaypoints.clear();
    // A point (1, 0, 0) on an object at (5, 2, 0) is stored as (6, 2, 0).
    for (engine::Vec3 p : localWaypoints) globalWaypoints.push_back(p + transform().position());
    if (!lineRen) lineRen = GetComponent<engine::LineRenderer>();
    if (!updateOnPlay) engine().Destroy(this);
}

void DrawLineHelper::Update() {
    engine::LineRenderer* line = lineRen.get();
    if (!line) return;
    if (objectLocalWaypoints.size() >= 2) {
        // The list now takes world positions, replacing the local ones from Start, and skips
        // markers hidden by an inactive parent.
        localWaypoints.clear();
        for (const auto& marker : objectLocalWaypoints)
            if (const engine::SceneObject* m = marker.get(); m && m->activeInHierarchy()) localWaypoints.push_back(m->transform().position());
    }
    // Clearing before the count check makes a path with fewer than two points disappear instead of
    // leaving its old line.
    line->points.clear();
    if (localWaypoints.size() < 2) return;
    for (engine::Vec3 p : localWaypoints) line->points.push_back(p - kTowardViewer);
}

}  // namespace game
