#pragma once
// Sprite sheets by name: "Hero" is assets/Sprites/Hero.json. Each file is read once per asset folder
// and kept for the life of the process, so frames never move or go away.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteSheet;

class SpriteLibrary {
public:
    // The named sheet, or null with `error` naming the file and JSON path of the fault.
    static std::shared_ptr<const SpriteSheet> sheet(std::string_view name, std::string& error);
    // Whether `name` can name a sprite file: letters, digits, '_' and '-' (no paths).
    static bool validName(std::string_view name);
    // Reads the palette and every sprite file; one line per problem (the content check).
    static void check(std::vector<std::string>& errors);
};

}  // namespace engine
