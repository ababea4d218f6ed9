#pragma once
// Draws every interface of an engine with SDL_Renderer calls, after the world and its full-screen
// passes (InterfaceOverlay hooks it into the Renderer). Each draw also tells PointerEvents the
// screen size: the renderer's logical size when one is set, else its output size.
// Rendered text is kept as surfaces, which belong to no SDL renderer, so a painter may outlive the
// renderer it drew with; the textures made from them last one draw.
#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/ui/InterfaceLayout.hpp"

namespace engine {

class Engine;
class Image;
class SpriteRef;
class Text;
struct WidgetFrame;
struct Rect;

class InterfacePainter {
public:
    // The texture of a sprite for the SDL renderer being drawn with (owned by the caller, valid
    // for the draw); null draws nothing.
    using SpriteTextures = std::function<SDL_Texture*(const SpriteRef&)>;

    InterfacePainter() = default;
    ~InterfacePainter();
    InterfacePainter(const InterfacePainter&) = delete;
    InterfacePainter& operator=(const InterfacePainter&) = delete;

    void draw(Engine& engine, SDL_Renderer* sdl, const SpriteTextures& sprites);

private:
    struct CachedText {
        std::string text;
        std::string font;
        int scale = 0;
        int wrap = 0;
        float align = 0;
        SDL_Surface* surface = nullptr;  // null when the text could not be rendered
        bool used = false;
    };
    void drawImage(SDL_Renderer* sdl, const SpriteTextures& sprites, const Image& image, const WidgetFrame& frame,
                   const Rect& screen, float alpha);
    void drawText(SDL_Renderer* sdl, const Text& text, const WidgetFrame& frame, const Rect& screen, float alpha);
    const CachedText& render(const Text& text, float pixels, int wrap);

    std::set<std::string> reported_;  // fonts that could not be had, reported once each
    std::map<std::pair<uint32_t, uint32_t>, CachedText> texts_;  // by the Text's object id
    InterfaceLayout layout_;  // rebuilt each frame, kept for its lists
};

}  // namespace engine
