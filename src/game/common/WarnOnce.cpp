#include "game/common/WarnOnce.hpp"

#include <set>
#include <string>

#include "engine/core/Log.hpp"

namespace game {

void warnOnce(std::string_view message) {
    static std::set<std::string, std::less<>> seen;
    if (seen.count(message)) return;
    seen.emplace(message);
    engine::Log::warning(message);
}

}  // namespace game
