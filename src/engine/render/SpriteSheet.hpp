#pragma once
// A sprite file of assets/Sprites: named sequences of pixel-art frames drawn from a palette.
//
//   // Hero.json
//   {
//     "pixelsPerUnit": 24,          // optional, 24 by default (3x3 screen pixels per art pixel)
//     "pivot": [0.5, 0],            // optional, normalised from the bottom-left corner; [0.5, 0.5] by default
//     // "pivotPixels": [8, 0],     // or in art pixels from the bottom-left corner (not both)
//     "palette": {"o": "ink", "s": "skin", "x": "#ff00ffff"},  // shared key or colour; '.' is transparent
//     "default": "idle",            // the sequence "Hero" alone names (optional with one sequence)
//     "sequences": {
//       "idle": [["..oo..", ".osso.", ...], [...]],            // frames: equal-length rows, top first
//       "run": {"frames": [[...], [...]], "pivot": [0.5, 0]}  // or an object with its own pivot
//     }
//   }
//
// Every frame of a sequence has the same size.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteFrame.hpp"

namespace engine {

class Palette;

class SpriteSheet {
public:
    struct Sequence {
        std::string name;
        std::vector<SpriteFrame> frames;
    };

    // Throws ContentError naming `display` and the JSON path of the first fault.
    static SpriteSheet parse(const nlohmann::json& document, std::string name, const std::string& display,
                             const Palette& shared);

    const std::string& name() const { return name_; }
    const std::vector<Sequence>& sequences() const { return sequences_; }
    // Index of the named sequence, or -1.
    int findSequence(std::string_view sequence) const;
    // The sequence the sheet's name alone stands for, or -1 when it has several and names none.
    int defaultSequence() const { return default_; }

private:
    std::string name_;
    std::vector<Sequence> sequences_;
    int default_ = -1;
};

}  // namespace engine
