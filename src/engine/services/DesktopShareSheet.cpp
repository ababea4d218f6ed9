/*
 * Sends shared text to the clipboard or, headless, to a file or the log, and runs a timed notice
 * for the clipboard case. share sets the notice and its timer; update counts the timer down and
 * registers one overlay, which reads the notice whenever it draws.
 */
#include "engine/services/DesktopShareSheet.hpp"

#include <SDL.h>

#include <fstream>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

bool appendLine(const std::filesystem::path& file, const std::string& line) {
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushing pushes buffered data out first, so the test below also catches a failed write, not
    // just a failed open.
    out.flush();
    if (out) return true;
    Log::error("cannot write to " + file.string());
    return false;
}

DesktopShareSheet::DesktopShareSheet(Engine& engine, bool headless, std::optional<std::filesystem::path> saveDir)
    : engine_(engine), headless_(headless), saveDir_(std::move(saveDir)) {}

// Nothing here removes the overlay, so its callback checks this pointer before touching the sheet.
DesktopShareSheet::~DesktopShareSheet() { *self_ = nullptr; }

void DesktopShareSheet::share(const std::string& subject, const std::string& text) {
    if (headless_) {
        if (saveDir_) appendLine(*saveDir_ / "shared.txt", text);
        else Log::info("shared \"" + subject + "\" (no save directory to keep it in)");
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::error(std::string("sharing: cannot reach the clipboard: ") + SDL_GetError());
        toast_ = "Sharing failed: no clipboard";
    } else {
        toast_ = "Copied to the clipboard: " + subject;
    }
    toastLeft_ = kToastSeconds;
}

void DesktopShareSheet::update(Engine& engine) {
    // With 0.5 s frames the 2.5 s run out on the fifth update; the > 0 test then stops further
    // clearing.
    if (toastLeft_ > 0 && (toastLeft_ -= engine.time.unscaledDeltaTime) <= 0) toast_.clear();
    if (drawing_ || headless_) return;
    Renderer* renderer = Renderer::of(engine);
    // Without a renderer drawing_ stays 0, so later updates try again.
    if (!renderer) return;
    std::weak_ptr<DesktopShareSheet*> self = self_;
    drawing_ = renderer->addOverlay(
        [self](SDL_Renderer* sdl) {
            auto s = self.lock();
            if (!s || !*s || (*s)->toast_.empty()) return;
            const Rect box{340, 600, 600, 56};
            OverlayPainter::fill(sdl, box, {0.1f, 0.08f, 0.14f, 0.92f});
            (*s)->painter_.text(sdl, (*s)->toast_, box, 22, {0.96f, 0.82f, 0.55f, 1});
        },
        1001);
}

}  // namespace engine
