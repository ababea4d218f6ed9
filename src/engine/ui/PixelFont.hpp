#pragma once
// A pixel font authored as text: "Dusk" is assets/Fonts/Dusk.json. Every glyph has the font's
// height in rows of '#' (ink) and '.' (blank) and its own width; text is drawn at a whole number of
// screen pixels per art pixel, so glyphs stay crisp. Each file is read once per asset folder and
// kept for the life of the process.
#include <SDL.h>

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PixelFont {
public:
    // The named font, or null with `error` naming the file and JSON path of the fault.
    static std::shared_ptr<const PixelFont> find(std::string_view name, std::string& error);
    // Reads every font file; one line per problem (the content check).
    static void check(std::vector<std::string>& errors);
    // Throws ContentError naming `display` and the JSON path.
    static PixelFont parse(const nlohmann::json& document, const std::string& display);

    int height() const { return height_; }
    // Art pixels from the top of one line to the top of the next.
    int lineHeight() const { return height_ + lineSpacing_; }
    // Art pixels across one line of text (no line breaks in it).
    int width(std::string_view line) const;
    // The lines as drawn: broken at '\n' and, when maxWidth > 0, at the space before a word that
    // would pass maxWidth art pixels (a word wider than that stays whole on its own line).
    std::vector<std::string> lines(std::string_view text, int maxWidth) const;
    // White ink on transparent, `scale` screen pixels per art pixel, each line placed across the
    // widest by `align` (0 left, 0.5 centre, 1 right). Owned by the caller; null for empty text.
    SDL_Surface* render(std::string_view text, int scale, int maxWidthPixels, float align) const;

private:
    struct Glyph {
        int width = 0;
        std::vector<bool> ink;  // height x width, top row first
        bool present = false;
    };
    // The glyph a character (or one whole UTF-8 sequence) is drawn with.
    const Glyph& glyph(std::string_view text, size_t& i) const;

    int height_ = 0;
    int spacing_ = 1;
    int lineSpacing_ = 0;
    char fallback_ = '?';
    std::array<Glyph, 128> glyphs_;
};

}  // namespace engine
