/*
 * Opens fonts on demand and caches them by name and pixel size, failures included. SDL2_ttf is
 * started by the first request that needs a file, and the destructor closes the fonts before
 * shutting it down. The library owns the pointers it hands out, so callers must neither close them
 * nor use them after it is gone.
 */
#include "engine/ui/FontLibrary.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Letters, digits, '-' and '_' only: content never reaches outside the font folder.
bool plainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

}  // namespace

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

bool FontLibrary::ready() {
    if (initialised_) return true;
    // A failed start is remembered, so it is tried and logged once.
    if (initFailed_) return false;
    if (TTF_Init() != 0) {
        initFailed_ = true;
        Log::error(std::string("text: SDL2_ttf cannot start (") + TTF_GetError() + "); no text is drawn");
        return false;
    }
    initialised_ = true;
    return true;
}

void FontLibrary::report(const std::string& name, const std::string& problem) {
    if (reported_.insert(name).second) Log::error("font \"" + name + "\": " + problem + "; text in it is not drawn");
}

TTF_Font* FontLibrary::get(std::string_view name, int pixels) {
    std::string key(name);
    if (!plainName(key)) {
        report(key, "not a font file name (letters, digits, '-' and '_')");
        return nullptr;
    }
    auto found = fonts_.find({key, pixels});
    if (found != fonts_.end()) return found->second;
    // Reports go by name alone: after one size fails, sizes not yet cached return null without
    // touching the disk, while those opened earlier were already returned above.
    if (reported_.count(key) || !ready()) return nullptr;
    std::filesystem::path file = std::filesystem::path(kFontFolder) / (key + ".ttf");
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font) report(key, "cannot open " + file.string() + " (" + TTF_GetError() + ")");
    fonts_[{key, pixels}] = font;
    return font;
}

}  // namespace engine
