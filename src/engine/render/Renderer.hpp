#pragma once
// Draws the world each frame through SDL's renderer into a 1280x720 target: every enabled camera
// in depth order draws the sorted drawables, then runs its image effects; the interface overlays
// come last. Windowed, the target is scaled to the window with letterboxing (vsync on);
// headless, SDL's software renderer draws into a memory surface, with no window or video driver.
// A windowed start without a usable display logs why and carries on headless.
//
//     engine.addSystem<Renderer>(engine, RenderMode::Windowed);
//     if (Renderer* r = Renderer::of(engine)) r->saveScreenshot("shot.png");
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/ScreenRows.hpp"
#include "engine/render/SpriteMaterial.hpp"

namespace engine {

class Camera;
class Component;
class Drawable;
class ImageEffect;
class Engine;
class SpriteRef;
class TextureCache;
class TileChunkCache;

enum class RenderMode { Headless, Windowed };

class Renderer : public EngineSystem {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    // Draws the interface over the finished world picture, in 1280x720 reference pixels.
    using Overlay = std::function<void(SDL_Renderer*)>;

    Renderer(Engine& engine, RenderMode mode, const std::string& title = "Duskrunner");
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The engine's renderer, or null when it has none.
    static Renderer* of(Engine& engine);

    // False only when not even an offscreen target could be made (logged); nothing is drawn then.
    bool ok() const { return sdl_ != nullptr; }
    // True in headless mode, also after a windowed start fell back to it.
    bool headless() const { return window_ == nullptr; }

    void render(Engine& engine) override;
    // A suspended game stays on screen under the advert overlay.
    bool runsWhileSuspended() const override { return true; }
    // Headless runs that only want the final picture switch this off; a screenshot then draws the
    // current state itself.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    int framesDrawn() const { return framesDrawn_; }

    // Windowed only: switches between a window and desktop fullscreen (F11). False when headless.
    bool toggleFullscreen();
    // The last frame drawn as PNG, or JPEG for .jpg/.jpeg (F12, --screenshot). False, logged, when it
    // cannot be written.
    bool saveScreenshot(const std::filesystem::path& file);
    // The last frame's pixels: kWidth x kHeight values 0xAARRGGBB, rows from the top (empty on failure).
    std::vector<uint32_t> readFrame();

    // Interface hook: overlays draw in increasing order (then in the order added), after every
    // camera and image effect. Returns an id for removeOverlay.
    int addOverlay(Overlay draw, int order = 0);
    void removeOverlay(int id);
    // For the interface: the SDL renderer (valid while this renderer lives) and the shared sprite
    // textures (owned here; set blend mode, colour and alpha before each copy).
    SDL_Renderer* sdl() const { return sdl_; }
    SDL_Window* window() const { return window_; }
    SDL_Texture* texture(const SpriteRef& sprite, SpriteMaterial material = SpriteMaterial::Default);

private:
    bool openWindow(const std::string& title, std::string& reason);
    bool openHeadless();
    SDL_Texture* makeTarget();
    void drawFrame();
    void drawCamera(Camera& camera, const std::vector<Drawable*>& drawables);
    // `clear`: the target takes the camera's background colour first, where the world leaves it uncovered.
    void drawWorld(Camera& camera, const std::vector<Drawable*>& drawables, SDL_Texture* target, bool clear);
    const std::vector<Drawable*>& sortedDrawables();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* frame_ = nullptr;    // windowed target, scaled to the window when presented
    SDL_Texture* effectTargets_[2] = {nullptr, nullptr};
    SDL_Texture* zoomTarget_ = nullptr;  // the world at a whole scale, for zooms between whole scales
    bool zoomUnavailable_ = false;       // SDL could not make it: said once, zooms are drawn scaled
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TileChunkCache> chunks_;
    struct OverlayEntry {
        int order;
        int id;
        std::shared_ptr<const Overlay> draw;  // shared with the snapshot taken while overlays draw
    };
    std::vector<OverlayEntry> overlays_;
    std::vector<OverlayEntry> drawingOverlays_;
    // Lists kept across frames, so drawing allocates nothing once they have grown.
    struct SortEntry {
        int layer;
        int order;
        float depth;
        int found;  // place in creation order: equal keys keep it
        Drawable* drawable;
        bool operator==(const SortEntry&) const = default;
    };
    std::vector<Drawable*> found_;
    std::vector<Camera*> cameras_;
    std::vector<Rect> views_;
    std::vector<SortEntry> gathered_;
    std::vector<SortEntry> lastGathered_;  // the last sort's input: the same input keeps its order
    std::vector<SortEntry> sorting_;
    std::vector<ScreenRows> hidden_;  // per drawable, the rows the ones after it cover
    std::vector<Drawable*> sorted_;
    std::vector<std::pair<Component*, ImageEffect*>> effects_;
    int nextOverlay_ = 1;
    std::set<std::string, std::less<>> unknownLayers_;  // reported once each
    bool videoStarted_ = false;
    bool drawEveryFrame_ = true;
    int framesDrawn_ = 0;
};

}  // namespace engine
