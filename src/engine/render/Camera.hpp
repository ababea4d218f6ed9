#pragma once
// An orthographic 2D camera: it looks down +z from its object's position and shows
// 2 x orthographicSize world units of height. Depth never clips a sprite. Screen points are in
// pixels of the 1280x720 reference target, from the top-left corner, y down.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class TypeBuilder;

class Camera : public Component {
public:
    static constexpr Vec2 kScreen{1280, 720};

    float orthographicSize = 5;           // half the visible height, in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // alpha 0 keeps what earlier cameras drew
    float depth = 0;                      // cameras draw in increasing depth

    // The first enabled camera tagged "MainCamera", else the first enabled camera; empty if none.
    static Ref<Camera> main();

    static float aspect(Vec2 screen) { return screen.x / screen.y; }
    // Screen pixels per world unit.
    float pixelsPerUnit(Vec2 screen = kScreen) const;
    // Half the visible width, in world units.
    float halfWidth(Vec2 screen = kScreen) const { return size() * aspect(screen); }
    // The world rectangle in view.
    Rect viewRect(Vec2 screen = kScreen) const;
    Vec2 worldToScreen(Vec3 world, Vec2 screen = kScreen) const;
    // The world point (z = 0) under a screen point.
    Vec3 screenToWorld(Vec2 point, Vec2 screen = kScreen) const;

    static void Describe(TypeBuilder& b);

private:
    // A size of zero or less would divide by zero; the view then shrinks to a speck instead.
    float size() const { return orthographicSize > 1e-4f ? orthographicSize : 1e-4f; }
};

}  // namespace engine
