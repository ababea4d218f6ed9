#include "game/common/WarnOnce.hpp"

#include <set>
#include <string>

#include "engine/core/Log.hpp"

namespace game {

namespace {

void once(engine::LogLevel level, std::string_view message) {
    static std::set<std::string, std::less<>> seen;
    // Looked up first: emplace would build the entry (and allocate) before finding it there.
    if (seen.contains(message)) return;
    seen.emplace(message);
    engine::Log::write(level, message);
}

}  // namespace

void warnOnce(std::string_view message) { once(engine::LogLevel::Warning, message); }
void debugOnce(std::string_view message) { once(engine::LogLevel::Debug, message); }

}  // namespace game
