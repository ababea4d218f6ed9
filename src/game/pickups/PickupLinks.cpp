/*
 * Ignores both arguments and reports once that no slot is lit.
 */
#include "game/pickups/PickupLinks.hpp"

#include "game/common/WarnOnce.hpp"

namespace game {

void PickupLinks::ScrollCollectAnim(int, bool) { warnOnce("no Menu_GUI in the scene; the scroll slot of the HUD is not lit"); }

}  // namespace game
