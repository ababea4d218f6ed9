/*
 * Each frame this places the layer at its own starting point plus a share of the camera's total
 * travel since Start, so rounding never builds up from frame to frame.
 */
#include "game/common/FollowPlayerOffset.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Camera.hpp"

namespace game {

DUSK_COMPONENT(FollowPlayerOffset);

void FollowPlayerOffset::Describe(engine::TypeBuilder& b) { b.field("speed", &FollowPlayerOffset::speed); }

void FollowPlayerOffset::Start() {
    originalThis = transform().position();
    if (const engine::Camera* camera = engine::Camera::main().get()) originalCamera = camera->transform().position();
}

void FollowPlayerOffset::Update() {
    const engine::Camera* camera = engine::Camera::main().get();
    if (!camera) return;
    const engine::Vec3 moved = camera->transform().position() - originalCamera;
    // With speed 10 and a camera 50 units right of its start, the layer sits 5 units right; z is
    // left alone.
    newPos = {originalThis.x + moved.x * speed * 0.01f, originalThis.y + moved.y * speed * 0.01f, transform().position().z};
    transform().setPosition(newPos);
}

}  // namespace game
