/*
 * Draws the world, image effects and interface overlays into one picture of fixed size, then shows
 * it in a window or leaves it in an offscreen surface. drawFrame gathers the cameras,
 * sortedDrawables makes one ordered list for all of them, and drawCamera runs for each camera in
 * turn, leaving the painting to drawWorld. With a window, frame_ is a texture; offscreen it stays
 * null, and a null target means the surface itself. Many of the member vectors are scratch space
 * reused from frame to frame.
 */
#include "engine/render/Renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/ImageEffect.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/render/TileChunkCache.hpp"
#include "engine/render/TileLayerRenderer.hpp"

namespace engine {
namespace {
constexpr Vec2 kScreen{static_cast<float>(Renderer::kWidth), static_cast<float>(Renderer::kHeight)};

std::string sdlError() { return SDL_GetError(); }
}  // namespace

// A window that cannot be opened falls back to the offscreen surface. If that fails too, sdl_,
// textures_ and chunks_ stay null, and drawFrame, readFrame and texture check for this.
Renderer::Renderer(Engine& engine, RenderMode mode, const std::string& title) : engine_(engine) {
    std::string reason;
    if (mode == RenderMode::Windowed && !openWindow(title, reason))
        Log::error("no display (" + reason + "): drawing offscreen instead, as in a headless run");
    if (!sdl_ && !openHeadless()) return;
    textures_ = std::make_unique<TextureCache>(sdl_);
    chunks_ = std::make_unique<TileChunkCache>(sdl_, *textures_);
}

Renderer::~Renderer() {
    // Textures go before the SDL renderer that made them.
    chunks_.reset();
    textures_.reset();
    for (SDL_Texture* t : effectTargets_)
        if (t) SDL_DestroyTexture(t);
    if (zoomTarget_) SDL_DestroyTexture(zoomTarget_);
    if (frame_) SDL_DestroyTexture(frame_);
    // The SDL renderer goes before the window or surface it draws on, and the video subsystem goes
    // last.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Renderer* Renderer::of(Engine& engine) { return engine.system<Renderer>(); }

// Either everything is set up or all of it is undone, so after a failure the constructor can go on
// to openHeadless with sdl_ null again.
bool Renderer::openWindow(const std::string& title, std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = sdlError();
        return false;
    }
    videoStarted_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                               SDL_WINDOW_RESIZABLE);
    if (window_) {
        // Both attempts ask for render-target support, since the frame is drawn into a texture;
        // the software renderer is the second choice.
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (sdl_) {
        // SDL scales the fixed-size picture to whatever size the window has, with bars where the
        // proportions differ.
        SDL_RenderSetLogicalSize(sdl_, kWidth, kHeight);
        frame_ = makeTarget();
    }
    if (frame_) return true;
    // Read before the clean-up calls below, which could replace SDL's last error.
    reason = sdlError();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    sdl_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    return false;
}

bool Renderer::openHeadless() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (sdl_) return true;
    Log::error("cannot make an offscreen target; nothing will be drawn: " + sdlError());
    return false;
}

SDL_Texture* Renderer::makeTarget() {
    SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    if (!t) {
        Log::error("cannot make a render target: " + sdlError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

void Renderer::render(Engine&) {
    if (drawEveryFrame_) drawFrame();
}

// Returns a member list that stays valid until the next call. All cameras share it, so a drawable
// is kept when at least one camera's view may show it.
const std::vector<Drawable*>& Renderer::sortedDrawables() {
    const ProjectSettings& project = ProjectSettings::active();
    // A project without a "Default" layer gives a negative index here, which becomes 0.
    const int fallback = std::max(0, project.sortingLayer("Default"));
    views_.clear();
    for (Camera* c : cameras_) views_.push_back(c->viewRect(kScreen));
    engine_.FindObjectsOfType(found_);
    gathered_.clear();
    for (Drawable* d : found_) {
        if (!d->isActiveAndEnabled()) continue;
        // What no camera can see is left out before the sort.
        if (std::none_of(views_.begin(), views_.end(), [d](const Rect& v) { return d->mayShowIn(v); })) continue;
        int layer = project.sortingLayer(d->sortingLayer.name);
        if (layer < 0) {
            // insert reports true only for a name not met before, so each unknown layer is logged
            // once and not on every frame.
            if (unknownLayers_.insert(d->sortingLayer.name).second)
                Log::error("unknown sorting layer \"" + d->sortingLayer.name + "\" (on \"" + d->sceneObject().name +
                           "\"): drawn in \"Default\"");
            layer = fallback;
        }
        // The position in this list is the last sort key. It leaves no two entries equal, so
        // std::sort, which is not stable, still gives one fixed order.
        gathered_.push_back({layer, d->orderInLayer, d->transform().position().z, static_cast<int>(gathered_.size()), d});
    }
    // Most frames show the same drawables with the same keys as the last one: its order stands.
    if (gathered_ == lastGathered_) return sorted_;
    // lastGathered_ must stay in gathering order, because the next frame's list is compared with
    // it in that order. Only the copy in sorting_ is sorted.
    std::swap(gathered_, lastGathered_);
    sorting_ = lastGathered_;
    std::sort(sorting_.begin(), sorting_.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Larger z first: within one layer and order, z 5 is drawn before z 2 and ends up behind
        // it.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.found < b.found;
    });
    sorted_.clear();
    for (const SortEntry& e : sorting_) sorted_.push_back(e.drawable);
    return sorted_;
}

void Renderer::drawFrame() {
    if (!sdl_) return;
    // Counted before drawing, so the draw contexts and the chunk collection below see the same
    // frame number.
    ++framesDrawn_;
    engine_.FindObjectsOfType(cameras_);
    std::erase_if(cameras_, [](const Camera* c) { return !c->isActiveAndEnabled(); });
    // Cameras with a lower depth draw first and later ones paint over them; equal depths fall back
    // to the sequence number, so the order does not flicker.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->sequence() < b->sequence();
    });
    const std::vector<Drawable*>& drawables = sortedDrawables();
    const std::vector<Camera*>& cameras = cameras_;

    SDL_SetRenderTarget(sdl_, frame_);
    // An opaque first camera replaces the whole frame by itself. Otherwise the last frame's
    // picture would show through, so it is cleared to black.
    if (cameras.empty() || cameras.front()->backgroundColor.a < 1) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    for (Camera* camera : cameras) drawCamera(*camera, drawables);

    SDL_SetRenderTarget(sdl_, frame_);
    // A snapshot, as an overlay may add or remove overlays while it draws.
    drawingOverlays_ = overlays_;
    // The snapshot shares each callable through a shared_ptr, so an overlay that removes itself is
    // not destroyed while it runs. One removed by another overlay during this loop is still drawn
    // for this frame.
    for (const OverlayEntry& overlay : drawingOverlays_) {
        // One faulty overlay must not take the frame down; it is dropped after saying why.
        auto drop = [&](const std::string& why) {
            Log::error("an interface overlay failed and is removed: " + why);
            removeOverlay(overlay.id);
        };
        try {
            (*overlay.draw)(sdl_);
        } catch (const std::exception& e) {
            drop(e.what());
        } catch (...) {
            drop("unknown exception");
        }
    }
    chunks_->collect(framesDrawn_);

    if (window_) {
        // A null target is the window. The clear also blackens the bars around the picture, and
        // the copy ignores the frame's alpha.
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl_, frame_, nullptr, nullptr);
        SDL_RenderPresent(sdl_);
    } else {
        // There is nothing to present offscreen; flushing runs the commands SDL has queued, so the
        // pixels reach the surface.
        SDL_RenderFlush(sdl_);
    }
}

// Without effects the world is drawn straight into frame_. With effects it goes into the first
// effect target, passes through each effect, and the result is laid over frame_ at the end.
void Renderer::drawCamera(Camera& camera, const std::vector<Drawable*>& drawables) {
    std::vector<std::pair<Component*, ImageEffect*>>& effects = effects_;
    effects.clear();
    for (const auto& c : camera.sceneObject().components())
        if (c->isActiveAndEnabled())
            if (auto* effect = dynamic_cast<ImageEffect*>(c.get())) effects.emplace_back(c.get(), effect);
    // Effects pass the picture between two full-screen targets; without them, the world is drawn plain.
    if (!effects.empty())
        for (SDL_Texture*& target : effectTargets_)
            if (!target && !(target = makeTarget())) {
                // If either target cannot be made, the camera is drawn without any of its effects
                // for this frame; the next frame tries again.
                effects.clear();
                break;
            }

    SDL_SetRenderTarget(sdl_, effects.empty() ? frame_ : effectTargets_[0]);
    const SDL_Color bg = DrawContext::toSdl(camera.backgroundColor);
    SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, bg.a);
    // An opaque background (and any behind effects) replaces what is there; drawWorld clears only
    // the rows the world leaves uncovered.
    const bool clear = !effects.empty() || bg.a == 255;
    // A translucent background tints what earlier cameras drew; one with zero alpha leaves it
    // untouched.
    if (!clear && bg.a > 0) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_RenderFillRect(sdl_, nullptr);
    }
    drawWorld(camera, drawables, effects.empty() ? frame_ : effectTargets_[0], clear);
    if (effects.empty()) return;

    // Index of the target that holds the latest picture. Each effect reads it and writes the
    // other: with two effects the picture goes from 0 to 1 and back to 0.
    int current = 0;
    for (const auto& pass : effects) {
        Component* component = pass.first;
        ImageEffect* effect = pass.second;
        SDL_SetRenderTarget(sdl_, effectTargets_[1 - current]);
        RenderImage image(sdl_, effectTargets_[current], kWidth, kHeight);
        engine_.guarded(*component, "renderImage", [&] { effect->renderImage(image); });
        // Without this copy an effect that wrote nothing would pass on whatever the other target
        // held from earlier use.
        if (!image.written()) image.copy();
        current = 1 - current;
    }
    SDL_SetRenderTarget(sdl_, frame_);
    SDL_Texture* result = effectTargets_[current];
    // Behind an opaque background the result replaces the frame; otherwise its alpha lets earlier
    // cameras show through.
    SDL_SetTextureBlendMode(result, bg.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(result, 255, 255, 255);
    SDL_SetTextureAlphaMod(result, 255);
    SDL_RenderCopy(sdl_, result, nullptr, nullptr);
}

// A zoom between whole numbers of screen pixels per art texel draws the world at the whole scale
// below it into a smaller picture and enlarges that once: every sprite and chunk is then copied
// unscaled from its enlarged texture, and no edge moves by more than a pixel.
void Renderer::drawWorld(Camera& camera, const std::vector<Drawable*>& drawables, SDL_Texture* target, bool clear) {
    const SDL_Color bg = DrawContext::toSdl(camera.backgroundColor);
    // Draws into the current target, `size` pixels, cleared first where the world leaves it uncovered.
    auto drawAll = [&](DrawContext& context, SDL_Point size, bool clearFirst) {
        // An image effect of an earlier camera may have switched something off this frame.
        // From the last drawable back: the rows the ones after each cover, where it need not draw.
        hidden_.resize(drawables.size());
        ScreenRows covered;
        // The rows are stored before the drawable's own are joined in, so it is never told that it
        // hides itself. If only the last of three covers rows, the first two receive those rows
        // and the last receives none.
        for (size_t i = drawables.size(); i-- > 0;) {
            hidden_[i] = covered;
            if (drawables[i]->isActiveAndEnabled()) covered = covered.joined(drawables[i]->coversRows(context));
        }
        if (clearFirst) {
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, bg.a);
            // Only the strips above and below the covered rows are filled. For a height of 180
            // with rows 40 to 180 covered, the upper strip is 40 high and the lower one is empty.
            // With nothing covered, top is the full height and the upper strip is the whole
            // picture.
            const int top = std::clamp(covered.empty() ? size.y : covered.top, 0, size.y);
            const int bottom = std::clamp(covered.empty() ? size.y : covered.bottom, top, size.y);
            const SDL_Rect above{0, 0, size.x, top}, below{0, bottom, size.x, size.y - bottom};
            if (above.h > 0) SDL_RenderFillRect(sdl_, &above);
            if (below.h > 0) SDL_RenderFillRect(sdl_, &below);
        }
        for (size_t i = 0; i < drawables.size(); ++i)
            if (drawables[i]->isActiveAndEnabled()) {
                context.setHiddenRows(hidden_[i]);
                drawables[i]->draw(context);
            }
    };
    DrawContext screen(sdl_, *textures_, *chunks_, camera, kScreen, framesDrawn_);
    const float texelScale = screen.pixelsPerUnit() / TileLayerRenderer::kTexelsPerUnit;
    const int whole = static_cast<int>(std::floor(texelScale));
    const SDL_Point full{kWidth, kHeight};
    // Drawn directly when the scale is already whole, when it is below 1 so no whole scale fits
    // under it, or when the whole scale exceeds TextureCache::kMaxScale.
    if (DrawContext::wholeScale(texelScale) || whole < 1 || whole > TextureCache::kMaxScale) return drawAll(screen, full, clear);
    // Two pixels more than the view, for the cut texels at its edges.
    const float shrink = static_cast<float>(whole) / texelScale;
    // At a texelScale of 2.5, whole is 2 and shrink 0.8, so a screen side of 100 pixels needs 80 +
    // 2 = 82 in the smaller picture.
    const int w = static_cast<int>(std::ceil(kWidth * shrink)) + 2, h = static_cast<int>(std::ceil(kHeight * shrink)) + 2;
    if (!zoomTarget_ && !zoomUnavailable_) {
        // One column more than the largest picture: with rows of a width that is not a multiple of
        // two pixels, SDL's software copies into it take memcpy, not a slower 8-byte loop.
        zoomTarget_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth + 3, kHeight + 2);
        if (zoomTarget_) SDL_SetTextureScaleMode(zoomTarget_, SDL_ScaleModeNearest);
        else Log::error("cannot make the zoom target; zooms are drawn scaled: " + sdlError());
        // Remembers a failure, so creation is tried and logged once; from then on zooms are drawn
        // directly at their fractional scale.
        zoomUnavailable_ = !zoomTarget_;
    }
    if (!zoomTarget_) return drawAll(screen, full, clear);

    SDL_SetRenderTarget(sdl_, zoomTarget_);
    const SDL_Rect area{0, 0, w, h};
    // The camera's position at the middle of both pictures.
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    DrawContext small(sdl_, *textures_, *chunks_, camera, size, size * 0.5f,
                      TileLayerRenderer::kTexelsPerUnit * static_cast<float>(whole), framesDrawn_);
    // The zoom target is reused between cameras and frames, so it is cleared here whatever `clear`
    // says.
    drawAll(small, {w, h}, true);

    SDL_SetRenderTarget(sdl_, target);
    // The enlarged picture covers the whole target; only a clear that it blends over is needed.
    if (clear && bg.a != 255) {
        SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(sdl_);
    }
    // Both edges are measured from the screen's centre and then rounded, which keeps the picture
    // centred. With a side of 100, w 82 and shrink 0.8, the edges are 50 - 51.25 and 50 + 51.25,
    // rounded to -1 and 101: 102 pixels, slightly past the screen on both sides.
    const int x0 = static_cast<int>(std::lround(kWidth * 0.5f - w * 0.5f / shrink));
    const int y0 = static_cast<int>(std::lround(kHeight * 0.5f - h * 0.5f / shrink));
    const SDL_Rect dst{x0, y0, static_cast<int>(std::lround(kWidth * 0.5f + w * 0.5f / shrink)) - x0,
                       static_cast<int>(std::lround(kHeight * 0.5f + h * 0.5f / shrink)) - y0};
    SDL_SetTextureBlendMode(zoomTarget_, bg.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(zoomTarget_, 255, 255, 255);
    SDL_SetTextureAlphaMod(zoomTarget_, 255);
    screen.copy(zoomTarget_, area, dst);
}

// Desktop fullscreen keeps the display's own mode, and the logical size set in openWindow fits the
// picture to it. Returns false when there is no window or SDL refuses the switch.
bool Renderer::toggleFullscreen() {
    if (!window_) return false;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::error("cannot switch fullscreen: " + sdlError());
        return false;
    }
    return true;
}

// Returns the picture row by row from the top, so pixel (x, y) is at y * kWidth + x, as 32-bit
// ARGB. The vector is empty when there is no renderer or the read fails.
std::vector<uint32_t> Renderer::readFrame() {
    if (!sdl_) return {};
    // Nothing drawn yet, or drawing on demand only: the picture is the current state.
    if (framesDrawn_ == 0 || !drawEveryFrame_) drawFrame();
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    // Drawing to a window ends with the window as target, so the frame has to be selected again
    // before reading.
    SDL_SetRenderTarget(sdl_, frame_);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4) != 0) {
        Log::error("cannot read the frame back: " + sdlError());
        return {};
    }
    return pixels;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) {
    std::vector<uint32_t> pixels = readFrame();
    if (pixels.empty()) return false;
    // The surface uses the vector's memory without copying it, so pixels must stay alive and
    // unresized until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32, kWidth * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // These two extensions, in any letter case, give a JPEG at quality 90; anything else, even no
    // extension, is written as PNG under the given name.
    const bool jpeg = ext == ".jpg" || ext == ".jpeg";
    const bool saved = surface && (jpeg ? IMG_SaveJPG(surface, file.string().c_str(), 90) : IMG_SavePNG(surface, file.string().c_str())) == 0;
    if (!saved) Log::error("cannot write the screenshot " + file.string() + ": " + sdlError());
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

// Overlays stay sorted by order, and upper_bound places a new one after those of equal order:
// adding 10 to 0, 10, 20 puts it between 10 and 20, so it is drawn over the older 10. The returned
// id is what removeOverlay takes.
int Renderer::addOverlay(Overlay draw, int order) {
    const int id = nextOverlay_++;
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, OverlayEntry{order, id, std::make_shared<const Overlay>(std::move(draw))});
    return id;
}

// An id that is not in the list is ignored, so removing an overlay twice does no harm.
void Renderer::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

// Null when the sprite has no frame or when no SDL renderer could be made, as textures_ is then
// never created.
SDL_Texture* Renderer::texture(const SpriteRef& sprite, SpriteMaterial material) {
    const SpriteFrame* frame = sprite.frame();
    return frame && textures_ ? textures_->get(*frame, material) : nullptr;
}

}  // namespace engine
