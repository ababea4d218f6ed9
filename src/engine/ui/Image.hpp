#pragma once
// A sprite (or, without one, a plain rectangle of its colour) stretched over its widget, tinted by
// its colour; a fill shows only part of it (cool-down dials, progress bars). An Animator on the
// same object shows its clip frames in it, as it does on a SpriteRenderer. A sliced image (a panel
// or a button back) keeps its sprite's outer band of sliceBorder art pixels at slicePixelSize
// reference units per art pixel: corners as they are, edges stretched along, the middle both ways,
// so a frame stays even at any size. Fills draw the sprite unsliced.
#include "engine/anim/SpriteFrameTarget.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ImageFill.hpp"

namespace engine {

class TypeBuilder;

class Image : public Graphic, public SpriteFrameTarget {
public:
    SpriteRef sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;
    int sliceBorder = 0;  // art pixels; 0 stretches the whole sprite
    float slicePixelSize = 6;

    static void Describe(TypeBuilder& b);
    void showSpriteFrame(const SpriteRef& frame) override { sprite = frame; }
};

}  // namespace engine
