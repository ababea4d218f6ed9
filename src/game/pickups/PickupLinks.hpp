#pragma once
// The call pickups make into the HUD's scroll slots, which another part of the game provides. It is
// made here and nowhere else; while the HUD is missing the call is skipped and reported once.

namespace game {

class PickupLinks {
public:
    PickupLinks() = delete;
    static void ScrollCollectAnim(int ID, bool noAnimation);
};

}  // namespace game
