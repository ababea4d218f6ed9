/*
 * Turns a mover's box collider into the geometry its collision rays start from: the corners of a
 * slightly smaller rectangle, and the gaps between rays along its sides. Awake settles which box
 * is used, and Start computes spacing and corners once. Nothing here runs per frame, so the
 * corners go stale when the box moves, until UpdateRaycastOrigins is called again. Both
 * calculations fetch the box through requireBox and leave their results untouched when there is
 * none.
 */
#include "game/player/RaycastController.hpp"

#include <algorithm>
#include <string>

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

using engine::BoxCollider;
using engine::Rect;

// Not registered on its own: the movers that derive from it list these fields first.
void RaycastController::Describe(engine::TypeBuilder& b) {
    b.field("collisionMask", &RaycastController::collisionMask)
        .field("horizontalCollide", &RaycastController::horizontalCollide)
        .field("horizontalRayCount", &RaycastController::horizontalRayCount)
        .field("verticalRayCount", &RaycastController::verticalRayCount)
        .field("boxcollider", &RaycastController::boxcollider);
}

void RaycastController::Awake() {
    if (!boxcollider) boxcollider = GetComponent<BoxCollider>();
    requireBox();
}

void RaycastController::Start() {
    CalculateRaySpacing();
    // Callers read the corners before the first move (the level limits do): let them describe the box.
    UpdateRaycastOrigins();
}

BoxCollider* RaycastController::requireBox() {
    if (BoxCollider* box = boxcollider.get()) return box;
    // Several methods ask for the box, so the flag keeps a missing one to a single log entry.
    if (!reportedMissingBox_) {
        reportedMissingBox_ = true;
        engine::Log::error(std::string(type().name) + " on \"" + sceneObject().name +
                           "\" has no BoxCollider to cast its rays from; it does not move");
        setEnabled(false);
    }
    return nullptr;
}

Rect RaycastController::shrunkBounds(const BoxCollider& box) {
    Rect r = box.bounds();
    return {r.x + skinWidth, r.y + skinWidth, r.width - 2 * skinWidth, r.height - 2 * skinWidth};
}

void RaycastController::CalculateRaySpacing() {
    // Two rays is the minimum because the spacing divides by the count minus one; a count of 1
    // would divide by zero.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    const BoxCollider* box = requireBox();
    if (!box) return;
    Rect r = shrunkBounds(*box);
    // Rays sit on both ends of a side, so n rays leave n - 1 gaps: a box 1 unit high shrinks to
    // 0.97, and 4 rays stand about 0.323 apart.
    horizontalRaySpacing = r.height / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = r.width / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins() {
    const BoxCollider* box = requireBox();
    if (!box) return;
    Rect r = shrunkBounds(*box);
    raycastOrigins.bottomLeft = {r.x, r.y};
    raycastOrigins.bottomRight = {r.x + r.width, r.y};
    raycastOrigins.topLeft = {r.x, r.y + r.height};
    raycastOrigins.topRight = {r.x + r.width, r.y + r.height};
}

}  // namespace game
