/*
 * Picks the main camera and converts between world units and screen pixels. The conversions share
 * one scale, pixelsPerUnit, and the camera's position as the screen's centre, so a change to one
 * must be made in its inverse too.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(Camera);

void Camera::Describe(TypeBuilder& b) {
    b.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
}

Ref<Camera> Camera::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return {};
    // One pass and no list: this runs every frame for the followers of the view.
    Camera* first = nullptr;
    // The predicate accepts just a tagged camera, but notes the first enabled one on the way as
    // the fallback.
    Camera* tagged = engine->FindObjectOfType<Camera>([&first](Camera& camera) {
        if (!camera.isActiveAndEnabled()) return false;
        if (!first) first = &camera;
        return camera.sceneObject().CompareTag("MainCamera");
    });
    return tagged ? tagged : first;
}

// A size of 5 on a 720-pixel screen gives 720 / 10 = 72.
float Camera::pixelsPerUnit(Vec2 screen) const { return screen.y / (2.0f * size()); }

Rect Camera::viewRect(Vec2 screen) const {
    const Vec3 centre = transform().position();
    const float halfW = halfWidth(screen), halfH = size();
    return {centre.x - halfW, centre.y - halfH, 2 * halfW, 2 * halfH};
}

Vec2 Camera::worldToScreen(Vec3 world, Vec2 screen) const {
    const Vec3 centre = transform().position();
    const float ppu = pixelsPerUnit(screen);
    // With 72 pixels per unit and the camera at the origin, (1, 1) lands on (712, 288): y is
    // subtracted because screen rows grow downwards.
    return {screen.x * 0.5f + (world.x - centre.x) * ppu, screen.y * 0.5f - (world.y - centre.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 point, Vec2 screen) const {
    const Vec3 centre = transform().position();
    const float ppu = pixelsPerUnit(screen);
    return {centre.x + (point.x - screen.x * 0.5f) / ppu, centre.y - (point.y - screen.y * 0.5f) / ppu, 0};
}

}  // namespace engine
