#pragma once
// What a drawable receives while one camera draws the world: the SDL renderer, the texture caches
// and the camera's mapping from world units to pixels of the 1280x720 target. Valid only during
// the draw call; keep nothing from it.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/ScreenRows.hpp"
#include "engine/render/SpriteMaterial.hpp"

namespace engine {

class Camera;
class TextureCache;
class TileChunkCache;
struct PicturePart;
struct SpriteFrame;

class DrawContext {
public:
    // One sprite in the world. The axes are the world images of the sprite's local x and y unit
    // vectors (rotation and scale); a mirroring pair of axes flips it.
    struct Sprite {
        const SpriteFrame* frame = nullptr;
        SpriteMaterial material = SpriteMaterial::Default;
        Color color;
        Vec2 position;
        Vec2 axisX{1, 0};
        Vec2 axisY{0, 1};
        bool flipX = false;
        bool flipY = false;
    };

    DrawContext(SDL_Renderer* sdl, TextureCache& textures, TileChunkCache& chunks, const Camera& camera, Vec2 screen,
                int frameNumber);
    // The camera's view drawn at `pixelsPerUnit` into a target of `screen` pixels, with the
    // camera's position at the target pixel `centre`.
    DrawContext(SDL_Renderer* sdl, TextureCache& textures, TileChunkCache& chunks, const Camera& camera, Vec2 screen,
                Vec2 centre, float pixelsPerUnit, int frameNumber);

    SDL_Renderer* sdl() const { return sdl_; }
    TextureCache& textures() const { return textures_; }
    TileChunkCache& chunks() const { return chunks_; }
    int frameNumber() const { return frameNumber_; }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return ppu_; }
    // The world rectangle in view.
    Rect view() const { return view_; }
    Vec2 toScreen(Vec2 world) const { return {centre_.x + (world.x - eye_.x) * ppu_, centre_.y - (world.y - eye_.y) * ppu_}; }
    // A world rectangle in whole pixels; neighbours that share an edge in the world share it on screen.
    SDL_Rect screenRect(Vec2 worldMin, Vec2 worldMax) const;
    // Rows that the drawables after the one drawing now paint opaque from edge to edge: what it
    // draws there is painted over, so it may leave them out.
    ScreenRows hiddenRows() const { return hidden_; }
    void setHiddenRows(ScreenRows rows) { hidden_ = rows; }
    // The target's size in pixels.
    SDL_Point size() const { return {screenW_, screenH_}; }
    bool onScreen(const SDL_Rect& r) const { return r.x < screenW_ && r.y < screenH_ && r.x + r.w > 0 && r.y + r.h > 0; }

    void drawSprite(const Sprite& sprite) const;
    // Copies `src` texels of a texture onto the `dst` pixels (nearest neighbour), drawing only the
    // part on the target: SDL's software renderer would otherwise scale a copy that crosses the
    // target's edge through a temporary surface of the copy's full size.
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) const;
    // The texels `part` (within `src`, relative to its corner) of a copy of src onto dst, onto the
    // pixels they cover there: the pieces of one copy meet exactly, whatever each one's blend mode.
    void copyPart(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& part) const;
    // The pixels of the target that copyPart paints for `part`, and the rows it paints for the
    // texel rows [top, top + height) of src.
    static SDL_Rect partRect(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& part);
    static ScreenRows partRows(const SDL_Rect& src, const SDL_Rect& dst, int top, int height);
    // The longest run of rows that `rects` together fill from column 0 to `width` (reorders them;
    // `bands` is scratch space).
    static ScreenRows rowsSpanned(std::vector<SDL_Rect>& rects, std::vector<int>& bands, int width);
    // Copies `parts` (each texel of theirs `scale` texels of the texture) of a copy of src onto dst,
    // tinted: the opaque ones without blending, then the others blended, so that the blend mode
    // changes at most once. A copy not scaled up or down leaves out the rows `skip` (one that is
    // cannot cut them exactly and draws them).
    void copyParts(SDL_Texture* texture, Color color, const SDL_Rect& src, const SDL_Rect& dst,
                   const std::vector<PicturePart>& parts, int scale = 1, ScreenRows skip = {}) const;
    // n when `pixelsPerTexel` is (within rounding) a whole number n that the texture cache makes
    // enlarged textures for, else 0: the copy then scales.
    static int wholeScale(float pixelsPerTexel);
    // Sets a texture's tint and blend mode for the next copy; `opaque` art at full alpha skips blending.
    static void tint(SDL_Texture* texture, Color color, bool opaque);
    static SDL_Color toSdl(Color color);

private:
    SDL_Renderer* sdl_;
    TextureCache& textures_;
    TileChunkCache& chunks_;
    int frameNumber_;
    float ppu_;
    Vec2 eye_;
    Vec2 centre_;
    Rect view_;
    ScreenRows hidden_;
    int screenW_;
    int screenH_;
};

}  // namespace engine
