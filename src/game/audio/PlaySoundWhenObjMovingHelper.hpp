#pragma once
// A loop heard only while its object moves near the player (a moving platform, a saw).
#include <optional>

#include "engine/core/Math.hpp"
#include "game/audio/ProximityLoop.hpp"

namespace game {

class PlaySoundWhenObjMovingHelper : public ProximityLoop {
public:
    engine::Vec3 lastPos;

    void Start() override;
    void CheckingMoving();
    // Moved since the last check, and the player closer than `playDistance` in x and y.
    static bool Audible(engine::Vec3 lastPos, engine::Vec3 position, std::optional<engine::Vec3> player,
                        float playDistance);
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
