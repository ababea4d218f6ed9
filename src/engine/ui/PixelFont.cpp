/*
 * Loads fonts from JSON, breaks text into lines and draws it onto SDL surfaces. A lookup checks
 * the name, parses the file on first use and keeps the font or its error in a process-wide cache.
 * Measuring, wrapping and drawing all step through text with the same glyph lookup, so a character
 * takes the same width in each. Sizes are in art pixels until drawing multiplies them by the
 * scale.
 */
#include "engine/ui/PixelFont.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/content/AssetChecks.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The name becomes part of a path, so dots and slashes are refused and the file can only be one
// directly in the Fonts folder.
bool validName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

int readCount(const json& document, const char* key, int fallback, int least, const std::string& display) {
    if (!document.contains(key)) return fallback;
    const json& v = document[key];
    // The range is tested as long long before narrowing to int, so a huge number is refused and
    // not wrapped into range. The type test comes first, as get would throw on a string.
    if (!v.is_number_integer() || v.get<long long>() < least || v.get<long long>() > 64)
        throw ContentError(display, std::string("/") + key, "expected a whole number from " + std::to_string(least) + " to 64");
    return v.get<int>();
}

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

// Holds either the font or the error from parsing it, so a broken file is remembered as well.
struct Entry {
    std::shared_ptr<const PixelFont> font;
    std::string error;
};

}  // namespace

PixelFont PixelFont::parse(const json& document, const std::string& display) {
    auto fail = [&](const std::string& path, const std::string& message) { throw ContentError(display, path, message); };
    if (!document.is_object()) fail("", "expected an object with \"height\" and \"glyphs\"");
    for (const auto& [key, value] : document.items())
        if (key != "height" && key != "spacing" && key != "lineSpacing" && key != "fallback" && key != "glyphs")
            fail("/" + key, "unknown key");
    if (!document.contains("height")) fail("", "missing \"height\"");
    PixelFont font;
    // The least value is 1 because rows are counted against the height; both spacings may be 0.
    font.height_ = readCount(document, "height", 0, 1, display);
    font.spacing_ = readCount(document, "spacing", 1, 0, display);
    font.lineSpacing_ = readCount(document, "lineSpacing", 0, 0, display);

    if (!document.contains("glyphs") || !document["glyphs"].is_object() || document["glyphs"].empty())
        fail("/glyphs", "expected an object of glyphs by character");
    for (const auto& [key, rows] : document["glyphs"].items()) {
        const std::string path = "/glyphs/" + key;
        // Also keeps the index below 128, the size of the glyph table.
        if (key.size() != 1 || key[0] < ' ' || key[0] > '~') fail(path, "a glyph key is one printable ASCII character");
        if (!rows.is_array() || static_cast<int>(rows.size()) != font.height_)
            fail(path, "expected " + std::to_string(font.height_) + " rows (the font's height)");
        Glyph& g = font.glyphs_[static_cast<unsigned char>(key[0])];
        g.present = true;
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string rowPath = path + "/" + std::to_string(r);
            if (!rows[r].is_string()) fail(rowPath, "expected a row string");
            const auto& row = rows[r].get_ref<const std::string&>();
            if (r == 0) {
                if (row.empty()) fail(rowPath, "row is empty");
                // The first row sets the width that the other rows must match.
                g.width = static_cast<int>(row.size());
            } else if (static_cast<int>(row.size()) != g.width) {
                fail(rowPath, "row has " + std::to_string(row.size()) + " characters, expected " + std::to_string(g.width));
            }
            for (size_t c = 0; c < row.size(); ++c) {
                if (row[c] != '#' && row[c] != '.') fail(rowPath, "column " + std::to_string(c) + ": use '#' for ink and '.' for blank");
                // Appended row by row, so the pixel at row r, column c is at r * width + c: in a
                // glyph 5 wide, row 2, column 3 is entry 13.
                g.ink.push_back(row[c] == '#');
            }
        }
    }
    // Checked after the glyphs are read, since the fallback must be one of them. Without the key
    // '?' is used, so that glyph has to exist; either way the lookup has something to draw.
    if (document.contains("fallback")) {
        const json& v = document["fallback"];
        if (!v.is_string() || v.get_ref<const std::string&>().size() != 1 ||
            !font.glyphs_[static_cast<unsigned char>(v.get_ref<const std::string&>()[0]) & 0x7f].present)
            fail("/fallback", "expected one character that has a glyph");
        font.fallback_ = v.get_ref<const std::string&>()[0];
    } else if (!font.glyphs_['?'].present) {
        fail("/fallback", "missing: name the glyph drawn for characters the font lacks (it has no '?')");
    }
    return font;
}

const PixelFont::Glyph& PixelFont::glyph(std::string_view text, size_t& i) const {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = sequenceLength(lead);
    // Moves past the whole sequence, so a two-byte letter draws one fallback glyph, not two. The
    // min stops a sequence cut off at the end of the text from passing it. At least one byte is
    // consumed, which ends the callers' loops; they must pass i below the text's size.
    i += std::min(length, text.size() - i);
    // A stray continuation byte has length 1 but a value of 128 or more, so the size test must
    // come before the index.
    if (length == 1 && lead < glyphs_.size() && glyphs_[lead].present) return glyphs_[lead];
    return glyphs_[static_cast<unsigned char>(fallback_)];
}

int PixelFont::width(std::string_view line) const {
    int w = 0, count = 0;
    for (size_t i = 0; i < line.size(); ++count) w += glyph(line, i).width;
    // Spacing goes only between glyphs: widths 5, 5 and 3 with spacing 1 give 13 + 2 = 15.
    return count ? w + spacing_ * (count - 1) : 0;
}

std::vector<std::string> PixelFont::lines(std::string_view text, int maxWidth) const {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        // With no further line break, find returns npos and min turns it into the end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        // A paragraph that fits is kept exactly as written, with its leading and repeated spaces.
        if (maxWidth <= 0 || width(paragraph) <= maxWidth) {
            out.emplace_back(paragraph);
        } else {
            // Greedy: each line takes words while they fit; the spaces at a break are dropped.
            std::string line;
            size_t p = 0;
            while (p < paragraph.size()) {
                const size_t wordEnd = std::min(paragraph.find(' ', p), paragraph.size());
                std::string_view word = paragraph.substr(p, wordEnd - p);
                std::string tried = line.empty() ? std::string(word) : line + " " + std::string(word);
                // With glyphs and spaces all 5 wide and spacing 1, "abc def" measures 35 + 6 = 41,
                // so a limit of 40 puts "def" on a new line. An empty line takes its word without
                // this test, which is how an overlong word stays whole.
                if (!line.empty() && width(tried) > maxWidth) {
                    out.push_back(std::move(line));
                    line = std::string(word);
                } else {
                    line = std::move(tried);
                }
                // Steps over the space; after the last word this passes the end and stops the
                // loop.
                p = wordEnd + 1;
            }
            out.push_back(std::move(line));
        }
        // Tested after a line is added, so empty text gives one empty line and a trailing '\n'
        // gives an empty last line.
        if (end >= text.size()) break;
        start = end + 1;
    }
    return out;
}

SDL_Surface* PixelFont::render(std::string_view text, int scale, int maxWidthPixels, float align) const {
    scale = std::max(scale, 1);
    // Converts the limit to art pixels, rounding down: 100 at scale 3 is 33. It is held to at
    // least 1 because 0 would turn wrapping off.
    const std::vector<std::string> drawn = lines(text, maxWidthPixels > 0 ? std::max(maxWidthPixels / scale, 1) : 0);
    int widest = 0;
    for (const std::string& line : drawn) widest = std::max(widest, width(line));
    // Covers text made only of line breaks as well, for which there is no width to create a
    // surface with.
    if (widest == 0) return nullptr;
    // No spacing follows the last line: three lines of height 7 with spacing 2 need 3 * 9 - 2 = 25
    // rows.
    const int rows = static_cast<int>(drawn.size()) * lineHeight() - lineSpacing_;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widest * scale, rows * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    const Uint32 ink = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
    for (size_t l = 0; l < drawn.size(); ++l) {
        const std::string& line = drawn[l];
        // The shift is rounded to a whole art pixel to keep lines on the same grid: a line of 17
        // in a widest of 30, centred, moves 6.5, rounded to 7.
        int x = static_cast<int>(std::lround((widest - width(line)) * std::clamp(align, 0.0f, 1.0f)));
        const int top = static_cast<int>(l) * lineHeight();
        // No increment here, because glyph() advances i.
        for (size_t i = 0; i < line.size();) {
            const Glyph& g = glyph(line, i);
            for (int r = 0; r < height_; ++r)
                for (int c = 0; c < g.width; ++c)
                    if (g.ink[static_cast<size_t>(r * g.width + c)]) {
                        SDL_Rect block{(x + c) * scale, (top + r) * scale, scale, scale};
                        SDL_FillRect(surface, &block, ink);
                    }
            x += g.width + spacing_;
        }
    }
    return surface;
}

std::shared_ptr<const PixelFont> PixelFont::find(std::string_view name, std::string& error) {
    const std::string fontName(name);
    // A name from content never reaches the file system unless it is a plain file name.
    if (!validName(name)) {
        error = "\"" + fontName + "\" is not a font name (letters, digits, '_' and '-')";
        return nullptr;
    }
    // Keyed by the full path, so the same name under another asset root is a separate entry.
    static std::map<std::string, Entry, std::less<>> cache;
    const fs::path file = assetRoot() / "Fonts" / (fontName + ".json");
    auto it = cache.find(file.string());
    if (it == cache.end()) {
        std::error_code ec;
        // A missing file is not cached, so a font added later is found by the next call.
        if (!fs::is_regular_file(file, ec)) {
            error = "no font \"" + fontName + "\" (Fonts/" + fontName + ".json)";
            return nullptr;
        }
        Entry entry;
        const std::string display = displayName(file);
        try {
            entry.font = std::make_shared<const PixelFont>(parse(readJsonFile(file, display), display));
        } catch (const ContentError& e) {
            // Stored with a null font, so later calls give the same message without reading the
            // file again.
            entry.error = e.what();
        }
        it = cache.emplace(file.string(), std::move(entry)).first;
    }
    // Also empties the caller's string when the font loaded.
    error = it->second.error;
    return it->second.font;
}

void PixelFont::check(std::vector<std::string>& errors) {
    const fs::path folder = assetRoot() / "Fonts";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder, ec))
        if (item.path().extension() == ".json") files.push_back(item.path());
    // Directory order is unspecified; sorting keeps the list of problems in a steady order.
    std::sort(files.begin(), files.end());
    std::string error;
    for (const fs::path& file : files) {
        if (!validName(file.stem().string())) {
            errors.push_back(displayName(file) + ": a font file name uses letters, digits, '_' and '-' only");
            continue;
        }
        // Goes through the cache, so fonts checked here are already loaded for drawing.
        if (!find(file.stem().string(), error)) errors.push_back(error);
    }
}

DUSK_ASSET_CHECK("fonts", PixelFont::check);

}  // namespace engine
