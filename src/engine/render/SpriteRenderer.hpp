#pragma once
// Draws one sprite frame at its object's pose: nearest-neighbour, pivot on the object's position,
// tinted by `color` x `materialColor`. A negative x scale or a half turn about y mirrors it, as
// does flipX; flipY mirrors it vertically. An Animator on the same object shows its clip frames here.
#include "engine/anim/SpriteFrameTarget.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/SpriteMaterial.hpp"
#include "engine/render/SpriteRef.hpp"

namespace engine {

class SpriteRenderer : public Drawable, public SpriteFrameTarget {
public:
    SpriteRef sprite;
    Color color = Color::white();
    SpriteMaterial material = SpriteMaterial::Default;
    Color materialColor = Color::white();  // the material's own colour (sprite fades change it)
    bool flipX = false;
    bool flipY = false;

    void showSpriteFrame(const SpriteRef& frame) override { sprite = frame; }
    void draw(DrawContext& context) const override;
    bool mayShowIn(const Rect& view) const override;
    static void Describe(TypeBuilder& b);
};

}  // namespace engine
