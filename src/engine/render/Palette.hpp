#pragma once
// The game's shared colours by key (assets/Sprites/palette.json). Sprite files name these keys in
// their own palettes so every piece of art draws from one set of colours.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

class Palette {
public:
    // {"colors": {"ink": "#1b1424ff", ...}}; throws ContentError naming `display` and the JSON path.
    static Palette parse(const nlohmann::json& document, const std::string& display);
    // The palette of the current asset folder, read once per folder. Null when the file is missing
    // or bad; `error` then holds the content error.
    static std::shared_ptr<const Palette> shared(std::string* error = nullptr);

    const Color* find(std::string_view key) const;

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
