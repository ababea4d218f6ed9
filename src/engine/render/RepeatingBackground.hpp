#pragma once
// A sprite repeated side by side across the whole view (and also up and down with repeatY), for
// scrolling backgrounds. The sprite sits with its pivot on the object's position, shifted by
// `offset` in sprite widths and heights (an offset of 0.25 moves the picture a quarter of a
// sprite to the left, as a texture offset does), and by `parallax` times the camera's position:
// 0 keeps the layer fixed in the world, 1 carries it along with the camera (infinitely far).
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/PictureParts.hpp"
#include "engine/render/SpriteRef.hpp"

namespace engine {

struct SpriteFrame;

class RepeatingBackground : public Drawable {
public:
    SpriteRef sprite;
    Color color = Color::white();
    Vec2 offset{0, 0};
    float parallax = 0;
    bool repeatY = false;

    void draw(DrawContext& context) const override;
    // Its rows opaque all along, where the tint is opaque: each copy spans the view.
    ScreenRows coversRows(const DrawContext& context) const override;
    static void Describe(TypeBuilder& b);

private:
    // What of the picture is worth copying (a sky layer is mostly clear), worked out once per frame
    // image: runs within rows for unscaled copies, and whole rows for scaled ones, whose pieces
    // would not land where a single scaled copy puts them if split along a row.
    struct Parts {
        std::vector<PicturePart> runs;
        std::vector<PicturePart> rows;
    };
    const Parts& parts(const SpriteFrame& frame) const;
    // Where the copies go for the camera drawing now: from the bottom-left corner `first`, a tile
    // apart up to (lastX, lastY). Nothing to draw when `texture` is null.
    struct Layout {
        SDL_Texture* texture = nullptr;
        const Parts* parts = nullptr;
        int scale = 1;
        SDL_Rect src{};
        Vec2 tile, first;
        float lastX = 0, lastY = 0;
    };
    Layout layout(const DrawContext& context) const;
    mutable const SpriteFrame* partsOf_ = nullptr;
    mutable Parts parts_;
};

}  // namespace engine
