/*
 * Checks an address by its length, its lowercase scheme prefix and then byte by byte.
 */
#include "engine/services/UrlOpener.hpp"

#include <algorithm>

namespace engine {

bool UrlOpener::safe(std::string_view url) {
    constexpr size_t kMaxLength = 2048;
    if (url.size() > kMaxLength) return false;
    if (!url.starts_with("http://") && !url.starts_with("https://") && !url.starts_with("file://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '`';
    });
}

}  // namespace engine
