/*
 * Parses a sprite JSON document into named sequences of ARGB frames, stopping at the first fault
 * with a ContentError that carries its JSON path. The palette is read first, because each
 * character of a frame row is looked up in the table it fills. Scale and pivot defaults come next,
 * then the sequences with their frames, and last the default sequence, which can only be found
 * once the sequences exist. The finished sheet holds plain pixels and keeps no tie to the document
 * or the palette.
 */
#include "engine/render/SpriteSheet.hpp"

#include <array>
#include <cmath>

#include "engine/content/ContentError.hpp"
#include "engine/render/Palette.hpp"

namespace engine {
namespace {

using nlohmann::json;

constexpr char kTransparent = '.';

// Normalised from the bottom-left corner, or in art pixels from it.
struct Pivot {
    Vec2 value{0.5f, 0.5f};
    bool inPixels = false;
    // A normalised [0.5, 0] on a 16x24 frame becomes (8, 0) art pixels; a pivot given in pixels
    // passes through whatever the frame size.
    Vec2 resolve(int w, int h) const {
        return inPixels ? value : Vec2{value.x * static_cast<float>(w), value.y * static_cast<float>(h)};
    }
};

// Packs alpha into the top byte, then red, green and blue, the layout of SDL's ARGB8888 textures.
// Clamping keeps a channel from spilling into its neighbour. Red 1, green 0, blue 0.5, alpha 1
// gives 0xffff0080, as 127.5 rounds to 128.
uint32_t argb(Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(math::clamp01(v) * 255.0f)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Holds what the reading steps share: the display name for errors, the shared colours and the
// table of palette keys. readPalette must run before readFrame, or every character but '.' would
// be unknown. The name and palette are held by reference and must outlive the reader.
class SheetReader {
public:
    SheetReader(const std::string& display, const Palette& shared) : display_(display), shared_(shared) {}

    [[noreturn]] void fail(const std::string& path, const std::string& message) const {
        throw ContentError(display_, path, message);
    }

    void readPalette(const json& v) {
        if (!v.is_object()) fail("/palette", "expected an object of one-character keys");
        for (const auto& [key, value] : v.items()) {
            const std::string path = "/palette/" + key;
            // The size is counted in bytes, so an accented letter in UTF-8 is refused. Accepted
            // keys run from '!' to '~', which keeps the indices below inside the 128-entry tables.
            if (key.size() != 1 || key[0] <= ' ' || key[0] > '~')
                fail(path, "a palette key is one printable ASCII character");
            if (key[0] == kTransparent) fail(path, "'.' is reserved for transparent pixels");
            if (!value.is_string()) fail(path, "expected a shared colour name or \"#rrggbbaa\"");
            const auto& text = value.get_ref<const std::string&>();
            Color c;
            if (text.starts_with("#")) {
                if (!Color::parse(text.c_str(), c)) fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            } else if (const Color* named = shared_.find(text)) {
                c = *named;
            } else {
                fail(path, "unknown colour \"" + text + "\" (not a key of Sprites/palette.json)");
            }
            colors_[static_cast<unsigned char>(key[0])] = argb(c);
            // Kept apart from the colour because 0 is a legal colour (a fully transparent one) and
            // could not mark an unused key.
            known_[static_cast<unsigned char>(key[0])] = true;
        }
    }

    // A pivot given either way; `fallback` when the owner gives none.
    Pivot readPivot(const json& owner, const std::string& path, Pivot fallback) const {
        const bool normalised = owner.contains("pivot"), pixels = owner.contains("pivotPixels");
        if (normalised && pixels) fail(path, "give \"pivot\" or \"pivotPixels\", not both");
        if (normalised) return {readPair(owner["pivot"], path + "/pivot"), false};
        if (pixels) return {readPair(owner["pivotPixels"], path + "/pivotPixels"), true};
        return fallback;
    }

    Vec2 readPair(const json& v, const std::string& path) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            fail(path, "expected [x, y]");
        Vec2 p{v[0].get<float>(), v[1].get<float>()};
        // A JSON number may be finite as a double yet too large for a float, such as 1e300, so the
        // converted value is tested.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) fail(path, "expected finite numbers");
        return p;
    }

    // Turns rows of characters into one pixel array, top row first and left to right, so the pixel
    // at (col, row) is at row * width + col. The first row fixes the width and the others must
    // match it. The pivot is left for the caller, which knows the owner's setting.
    SpriteFrame readFrame(const json& v, const std::string& path, float pixelsPerUnit) const {
        if (!v.is_array()) fail(path, "expected a frame: an array of rows (strings)");
        if (v.empty()) fail(path, "frame has no rows");
        SpriteFrame frame;
        frame.pixelsPerUnit = pixelsPerUnit;
        frame.height = static_cast<int>(v.size());
        // Holds until a pixel with less than full alpha turns up, either '.' or a translucent
        // palette colour.
        frame.opaque = true;
        for (size_t row = 0; row < v.size(); ++row) {
            const std::string rowPath = path + "/" + std::to_string(row);
            if (!v[row].is_string()) fail(rowPath, "expected a row string");
            const auto& text = v[row].get_ref<const std::string&>();
            if (row == 0) {
                if (text.empty()) fail(rowPath, "row is empty");
                frame.width = static_cast<int>(text.size());
                frame.pixels.reserve(static_cast<size_t>(frame.width) * v.size());
            } else if (static_cast<int>(text.size()) != frame.width) {
                fail(rowPath, "row has " + std::to_string(text.size()) + " characters, expected " +
                                  std::to_string(frame.width));
            }
            for (size_t col = 0; col < text.size(); ++col) {
                const auto ch = static_cast<unsigned char>(text[col]);
                if (ch == kTransparent) {
                    frame.pixels.push_back(0);
                    frame.opaque = false;
                    continue;
                }
                // Bytes of 128 and above lie outside the table, so the size test must come before
                // the lookup.
                if (ch >= known_.size() || !known_[ch]) {
                    // A character that would not print clearly is shown by its number. A two-byte
                    // UTF-8 letter is reported at its first byte, and columns count from 0 in
                    // bytes.
                    const std::string shown = ch > ' ' && ch <= '~' ? std::string("'") + text[col] + "'"
                                                                    : "byte " + std::to_string(ch);
                    fail(rowPath, "column " + std::to_string(col) + ": " + shown + " is not in the palette");
                }
                frame.pixels.push_back(colors_[ch]);
                if (colors_[ch] >> 24 != 0xff) frame.opaque = false;
            }
        }
        return frame;
    }

private:
    const std::string& display_;
    const Palette& shared_;
    std::array<uint32_t, 128> colors_{};
    std::array<bool, 128> known_{};
};

}  // namespace

SpriteSheet SpriteSheet::parse(const json& document, std::string name, const std::string& display,
                               const Palette& shared) {
    SheetReader reader(display, shared);
    if (!document.is_object()) reader.fail("", "expected an object with \"palette\" and \"sequences\"");
    // Unknown keys are refused so that a misspelt optional key is not silently replaced by its
    // default. "recolor" is not accepted here: SpriteLibrary has already merged such a document
    // into its base.
    for (const auto& [key, value] : document.items())
        if (key != "pixelsPerUnit" && key != "pivot" && key != "pivotPixels" && key != "palette" &&
            key != "default" && key != "sequences")
            reader.fail("/" + key, "unknown key");
    if (!document.contains("palette")) reader.fail("", "missing \"palette\"");
    reader.readPalette(document["palette"]);

    float pixelsPerUnit = 24;
    if (document.contains("pixelsPerUnit")) {
        const json& v = document["pixelsPerUnit"];
        // Written as a negated comparison so that NaN fails as well; the finite test catches
        // numbers too large for a float.
        if (!v.is_number() || !(v.get<float>() > 0) || !std::isfinite(v.get<float>()))
            reader.fail("/pixelsPerUnit", "expected a positive number");
        pixelsPerUnit = v.get<float>();
    }
    // Kept in the form it was given, so each frame size resolves it.
    const Pivot sheetPivot = reader.readPivot(document, "", Pivot{});

    if (!document.contains("sequences")) reader.fail("", "missing \"sequences\"");
    const json& sequences = document["sequences"];
    if (!sequences.is_object() || sequences.empty())
        reader.fail("/sequences", "expected an object of named sequences");

    SpriteSheet sheet;
    sheet.name_ = std::move(name);
    // The JSON object is walked in key order, so sequences are stored sorted by name and not as
    // the file lists them. Code should find an index by name rather than count on file order.
    for (const auto& [sequenceName, value] : sequences.items()) {
        const std::string path = "/sequences/" + sequenceName;
        // SpriteRef splits names at '/', so a sequence with a slash in its name could not be
        // reached.
        if (sequenceName.empty() || sequenceName.find('/') != std::string::npos)
            reader.fail(path, "a sequence name is not empty and has no '/'");
        const bool detailed = value.is_object();
        if (detailed)
            for (const auto& [key, unused] : value.items())
                if (key != "frames" && key != "pivot" && key != "pivotPixels") reader.fail(path + "/" + key, "unknown key");
        // Must come before the lookup below: reading an absent key of a const JSON object is
        // undefined.
        if (detailed && !value.contains("frames")) reader.fail(path, "missing \"frames\"");
        const json& frames = detailed ? value["frames"] : value;
        const std::string framesPath = detailed ? path + "/frames" : path;
        if (!frames.is_array()) reader.fail(framesPath, "expected an array of frames");
        if (frames.empty()) reader.fail(framesPath, "no frames");

        static const json kNoKeys = json::object();
        // The short array form has no keys of its own, so it reads from an empty object and falls
        // back to the sheet's pivot.
        const Pivot pivot = reader.readPivot(detailed ? value : kNoKeys, path, sheetPivot);
        Sequence sequence;
        sequence.name = sequenceName;
        for (size_t i = 0; i < frames.size(); ++i) {
            const std::string framePath = framesPath + "/" + std::to_string(i);
            SpriteFrame frame = reader.readFrame(frames[i], framePath, pixelsPerUnit);
            // Frames are compared with the first one, so all frames of a sequence share one size,
            // and with it one resolved pivot.
            if (i > 0 && (frame.width != sequence.frames[0].width || frame.height != sequence.frames[0].height))
                reader.fail(framePath, "frame is " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                                           ", the sequence's first frame is " + std::to_string(sequence.frames[0].width) +
                                           "x" + std::to_string(sequence.frames[0].height));
            frame.pivot = pivot.resolve(frame.width, frame.height);
            sequence.frames.push_back(std::move(frame));
        }
        sheet.sequences_.push_back(std::move(sequence));
    }

    if (document.contains("default")) {
        const json& v = document["default"];
        if (!v.is_string()) reader.fail("/default", "expected a sequence name");
        // Done after the loop because it searches the stored sequences; a name that is not among
        // them gives -1 and is refused.
        sheet.default_ = sheet.findSequence(v.get_ref<const std::string&>());
        if (sheet.default_ < 0) reader.fail("/default", "no sequence \"" + v.get<std::string>() + "\"");
    } else if (sheet.sequences_.size() == 1) {
        // A lone sequence needs no "default". With several and none named, the index stays -1 and
        // a bare sheet name is an error in SpriteRef.
        sheet.default_ = 0;
    }
    return sheet;
}

int SpriteSheet::findSequence(std::string_view sequence) const {
    for (size_t i = 0; i < sequences_.size(); ++i)
        if (sequences_[i].name == sequence) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
