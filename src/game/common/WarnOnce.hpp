#pragma once
// Calls into parts of the game that a scene may lack (a menu, the input buttons, ads) are guarded:
// a missing instance makes the call a no-op and is reported once per message, at warning level.
// What only a developer needs to hear (a part not in this build yet) goes out once at debug level,
// which players never see.
#include <string>
#include <string_view>

namespace game {

void warnOnce(std::string_view message);
void debugOnce(std::string_view message);

// `if (auto* menu = need(MenuManager::Instance, "MenuManager")) menu->GameOver();`
template <class Handle>
auto* need(const Handle& instance, std::string_view name) {
    auto* p = instance.get();
    if (!p) warnOnce(std::string("no ") + std::string(name) + " in the scene; the call is skipped");
    return p;
}

}  // namespace game
