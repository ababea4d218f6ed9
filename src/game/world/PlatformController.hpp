#pragma once
// A platform that travels its typed-in offsets (back and forth, or round with `cyclic`) and carries
// its riders. Without a path it stands still and only carries what another component moves it by
// (the pulley's sides).
#include <vector>

#include "engine/core/Math.hpp"
#include "game/world/RiderCarrier.hpp"
#include "game/world/Waypoints.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class PlatformController : public RiderCarrier {
public:
    std::vector<engine::Vec3> localWaypoints;
    std::vector<engine::Vec3> globalWaypoints;  // built before the first frame
    float speed = 0;
    bool cyclic = false;
    float waitTime = 0;
    float easeAmount = 0;
    PathPlace place;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    // This frame's displacement along the path (zero while resting or without a path).
    engine::Vec3 CalculatePlatformMovement();
};

}  // namespace game
