#pragma once
// Fonts by file name and pixel size, opened through SDL2_ttf from the DejaVu folder of
// fonts-dejavu-core and kept until the library goes. A font that cannot be opened is reported once
// (one error line) and then drawn as nothing.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

struct _TTF_Font;

namespace engine {

class FontLibrary {
public:
    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null when the name is not a plain file name, the file is missing or SDL2_ttf fails.
    _TTF_Font* get(std::string_view name, int pixels);

private:
    bool ready();
    void report(const std::string& name, const std::string& problem);

    bool initialised_ = false;
    bool initFailed_ = false;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

}  // namespace engine
