#pragma once
// A loop heard only while the player is near (a waterfall, a machine).
#include <optional>

#include "engine/core/Math.hpp"
#include "game/audio/ProximityLoop.hpp"

namespace game {

class PlaySoundWhenPlayerInRange : public ProximityLoop {
public:
    void Start() override;
    void CheckingPlayer();
    // The player closer than `playDistance`, in 3D.
    static bool Audible(engine::Vec3 position, std::optional<engine::Vec3> player, float playDistance);
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
