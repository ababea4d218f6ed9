/*
 * Each frame copies the target's position plus offset onto the chosen axes. Start falls back to
 * the main camera when no target has been set.
 */
#include "game/common/FollowObject.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Camera.hpp"

namespace game {

DUSK_COMPONENT(FollowObject);

void FollowObject::Describe(engine::TypeBuilder& b) {
    b.field("target", &FollowObject::target)
        .field("offset", &FollowObject::offset)
        .field("followX", &FollowObject::followX)
        .field("followY", &FollowObject::followY);
}

void FollowObject::Start() {
    if (!target)
        if (engine::Camera* camera = engine::Camera::main().get()) target = &camera->sceneObject();
}

void FollowObject::Update() {
    const engine::SceneObject* t = target.get();
    if (!t) return;
    const engine::Vec3 at = t->transform().position();
    // Starting from its own position keeps z and an unfollowed axis: with only followX, a target
    // at x 3 and offset 1 give x 4.
    engine::Vec3 p = transform().position();
    if (followX) p.x = at.x + offset.x;
    if (followY) p.y = at.y + offset.y;
    transform().setPosition(p);
}

}  // namespace game
