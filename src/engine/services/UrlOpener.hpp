#pragma once
// Opens a web address or the game's store page in the platform's browser or store. Callers check
// the address first (UrlOpener::safe): no text ever reaches a shell.
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
    // An http, https or file address of at most 2,048 bytes without spaces, quotes or control
    // characters.
    static bool safe(std::string_view url);
};

}  // namespace engine
