/*
 * Computes the interface layout for the current screen size and lets the navigation choose the
 * first button inside a panel. ShowNotEnoughCoins takes the same path for the shared coins panel.
 */
#include "game/ui/MenuSelect.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/InterfaceLayout.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/ui/NotEnoughCoins.hpp"

namespace game {

void SelectFirstButton(engine::SceneObject& panel) {
    engine::PointerEvents& events = engine::PointerEvents::of(panel.engine());
    const engine::Vec2 screen = events.screenSize();
    events.navigation().selectFirstIn(engine::InterfaceLayout::compute(panel.engine(), screen), screen, panel);
}

void ShowNotEnoughCoins() {
    NotEnoughCoins* coins = need(NotEnoughCoins::Instance, "NotEnoughCoins");
    if (!coins) return;
    coins->ShowUp();
    // Comes after ShowUp, since the selection works from the layout at the time of the call.
    if (engine::SceneObject* panel = coins->Panel.get()) SelectFirstButton(*panel);
}

}  // namespace game
