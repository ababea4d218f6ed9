/*
 * Draws the whole interface once per call to draw(). It settles the screen size, rebuilds the
 * layout, tints the buttons and then paints images and text in layout order. Rendered text is kept
 * as surfaces between frames, one per Text object, and those not used in a frame are freed at its
 * end. Sprite textures come from the caller's function and are not owned here.
 */
#include "engine/ui/InterfacePainter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/SpriteFrame.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InterfaceLayout.hpp"
#include "engine/ui/PixelFont.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WidgetFrame.hpp"

namespace engine {
namespace {

constexpr int kMaxFontScale = 64;

// A triangle fan (hub first) over `rect`, textured by the whole texture mapped onto the rectangle.
void drawFan(SDL_Renderer* sdl, SDL_Texture* texture, Color color, const std::vector<Vec2>& fan, const Rect& rect) {
    if (fan.size() < 3 || rect.width <= 0 || rect.height <= 0) return;
    const SDL_Color c = DrawContext::toSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fan.size());
    for (Vec2 p : fan) vertices.push_back({{p.x, p.y}, c, {(p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height}});
    std::vector<int> indices;
    // Each triangle joins the hub to two neighbouring outline points: four points give 0,1,2 and
    // 0,2,3.
    for (size_t i = 1; i + 1 < fan.size(); ++i) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    // The colour is already in the vertices, so the texture is set to plain white.
    if (texture) DrawContext::tint(texture, Color::white(), false);
    SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// The sprite as a frame: its outer band of `sliceBorder` art pixels drawn at `slicePixelSize` per
// art pixel (no thicker than half the rectangle), edges stretched along it, the middle both ways.
void drawSliced(SDL_Renderer* sdl, SDL_Texture* texture, const SpriteFrame& frame, const Image& image, float uiScale,
                const Rect& screen) {
    // Leaves at least one art pixel for the middle: a 16 by 16 sprite allows a border of at most
    // 7. A sprite one or two pixels across allows none and is stretched whole.
    const int b = std::min({image.sliceBorder, (frame.width - 1) / 2, (frame.height - 1) / 2});
    if (b <= 0) {
        const SDL_FRect dst{screen.x, screen.y, screen.width, screen.height};
        SDL_RenderCopyF(sdl, texture, nullptr, &dst);
        return;
    }
    // A border of 4 at size 6 and scale 1 asks for 24, but a 100 by 40 rectangle limits it to 20.
    // The middle row then has no height and is skipped below.
    const float d = std::min({b * image.slicePixelSize * uiScale, screen.width / 2, screen.height / 2});
    const int src[2][4] = {{0, b, frame.width - b, frame.width}, {0, b, frame.height - b, frame.height}};
    const float dst[2][4] = {{screen.x, screen.x + d, screen.x + screen.width - d, screen.x + screen.width},
                             {screen.y, screen.y + d, screen.y + screen.height - d, screen.y + screen.height}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect from{src[0][col], src[1][row], src[0][col + 1] - src[0][col], src[1][row + 1] - src[1][row]};
            const SDL_FRect to{dst[0][col], dst[1][row], dst[0][col + 1] - dst[0][col], dst[1][row + 1] - dst[1][row]};
            if (to.w > 0 && to.h > 0) SDL_RenderCopyF(sdl, texture, &from, &to);
        }
}

// 0, 0.5 or 1 of the free space before the text, across and down.
Vec2 placement(TextAlignment a) {
    // Relies on the enumerators running in rows of three, left to right and top to bottom: value 5
    // gives 1 across and 0.5 down.
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) / 2, static_cast<float>(i / 3) / 2};
}

}  // namespace

InterfacePainter::~InterfacePainter() {
    for (auto& [id, cached] : texts_) SDL_FreeSurface(cached.surface);
}

void InterfacePainter::draw(Engine& engine, SDL_Renderer* sdl, const SpriteTextures& sprites) {
    if (!sdl) return;
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(sdl, &w, &h);
    // The logical size is zero when none has been set; the real output size then serves.
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(sdl, &w, &h);
    PointerEvents& events = PointerEvents::of(engine);
    // Set before the layout is rebuilt, so that pointer events and drawing work with the same
    // screen size.
    events.setScreenSize({static_cast<float>(w), static_cast<float>(h)});

    layout_.rebuild(engine, events.screenSize());
    const InterfaceLayout& layout = layout_;
    // Tints first: a button's graphic may be drawn before the button's own object.
    Button* selected = events.navigation().selected();
    for (const auto& e : layout.entries())
        e.object->forEachComponent<Button>([&](Button& b) { b.applyTint(&b == selected); });

    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // Marks every surface unused; render() marks those it returns. Text that is empty, inactive or
    // fully transparent never gets there, so its surface is freed below and rendered again when it
    // reappears.
    for (auto& [id, cached] : texts_) cached.used = false;
    for (const auto& e : layout.entries()) {
        if (e.alpha <= 0) continue;
        e.object->forEachComponent<Graphic>([&](Graphic& g) {
            if (!g.isActiveAndEnabled()) return;
            if (auto* image = dynamic_cast<Image*>(&g)) drawImage(sdl, sprites, *image, e.frame, e.screen, e.alpha);
            else if (auto* text = dynamic_cast<Text*>(&g)) drawText(sdl, *text, e.frame, e.screen, e.alpha);
        });
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        SDL_FreeSurface(it->second.surface);
        // erase() returns the next entry, which keeps the loop valid while it removes.
        it = texts_.erase(it);
    }
}

void InterfacePainter::drawImage(SDL_Renderer* sdl, const SpriteTextures& sprites, const Image& image,
                                 const WidgetFrame& widgetFrame, const Rect& screen, float alpha) {
    Color color = image.color * image.tint();
    color.a *= alpha;
    if (color.a <= 0 || screen.width <= 0 || screen.height <= 0) return;
    const SpriteFrame* frame = image.sprite.frame();
    SDL_Texture* texture = frame && sprites ? sprites(image.sprite) : nullptr;
    // A sprite whose texture is not available draws nothing, instead of falling through to the
    // plain rectangle meant for images without a frame.
    if (frame && !texture) return;

    switch (image.fillMethod) {
        case FillMethod::None: {
            const SDL_FRect dst{screen.x, screen.y, screen.width, screen.height};
            if (texture) {
                DrawContext::tint(texture, color, frame->opaque);
                if (image.sliceBorder > 0) drawSliced(sdl, texture, *frame, image, std::abs(widgetFrame.scale.x), screen);
                else SDL_RenderCopyF(sdl, texture, nullptr, &dst);
            } else {
                const SDL_Color c = DrawContext::toSdl(color);
                SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(sdl, &dst);
            }
            return;
        }
        case FillMethod::Horizontal: {
            Rect r = ImageFill::horizontal(screen, image.fillAmount, image.fillOrigin);
            if (r.width <= 0) return;
            // Texture coordinates are taken from the full rectangle, so a quarter fill from the
            // left shows the left quarter of the sprite rather than the whole sprite squeezed.
            drawFan(sdl, texture, color,
                    {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}, screen);
            return;
        }
        case FillMethod::Radial:
            // An amount of 0 gives an empty fan, which drawFan ignores.
            drawFan(sdl, texture, color, ImageFill::radial(screen, image.fillAmount, image.fillOrigin, image.fillClockwise), screen);
            return;
    }
}

const InterfacePainter::CachedText& InterfacePainter::render(const Text& text, float pixels, int wrap) {
    const ObjectId id = text.objectId();
    // Creates an empty entry on first use. The reference stays good while other texts are added,
    // until the entry is erased at the end of draw().
    CachedText& cached = texts_[{id.index, id.generation}];
    cached.used = true;
    std::string error;
    std::shared_ptr<const PixelFont> font = PixelFont::find(text.font, error);
    if (!font) {
        if (reported_.insert(text.font).second) Log::error("font \"" + text.font + "\": " + error + "; text in it is not drawn");
        // The old surface has to be freed before the entry is reset, or its only pointer would be
        // lost. The null left behind makes drawText draw nothing.
        SDL_FreeSurface(cached.surface);
        cached = {};
        cached.used = true;
        return cached;
    }
    // Glyphs grow by whole steps only: 30 pixels with a font 8 high is 3.75, rounded to 4. The
    // lower limit keeps tiny text at its natural size.
    const int scale = std::clamp(static_cast<int>(std::lround(pixels / static_cast<float>(font->height()))), 1, kMaxFontScale);
    const float align = placement(text.alignment).x;
    // These are the inputs of the rendering. Colour is missing on purpose: it is applied when the
    // texture is drawn, so a fade or a tint change reuses the surface.
    if (cached.scale == scale && cached.wrap == wrap && cached.align == align && cached.text == text.text &&
        cached.font == text.font)
        return cached;
    SDL_FreeSurface(cached.surface);
    cached = {text.text, text.font, scale, wrap, align, font->render(text.text, scale, wrap, align), true};
    return cached;
}

void InterfacePainter::drawText(SDL_Renderer* sdl, const Text& text, const WidgetFrame& frame, const Rect& screen, float alpha) {
    if (text.text.empty()) return;
    Color color = text.color * text.tint();
    color.a *= alpha;
    if (color.a <= 0) return;
    // 0 stands for no wrapping, so a wrapped text in a very narrow widget gets a width of at least
    // 1.
    const int wrap = text.wrap ? std::max(1, static_cast<int>(screen.width)) : 0;
    const CachedText& cached = render(text, text.fontSize * std::abs(frame.scale.y), wrap);
    if (!cached.surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, cached.surface);
    if (!texture) return;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const int w = cached.surface->w, h = cached.surface->h;
    Vec2 at = placement(text.alignment);
    // Places the text by its share of the free space: 50 wide, centred in a widget at x 100 and
    // 200 wide, it starts at 175. Text larger than the widget makes that space negative and, when
    // centred, sticks out equally on both sides.
    const SDL_Rect dst{static_cast<int>(std::lround(screen.x + (screen.width - w) * at.x)),
                       static_cast<int>(std::lround(screen.y + (screen.height - h) * at.y)), w, h};
    DrawContext::tint(texture, color, false);
    SDL_RenderCopy(sdl, texture, nullptr, &dst);
    // The texture lives for this one draw; only the surface is kept for the next frame.
    SDL_DestroyTexture(texture);
}

}  // namespace engine
