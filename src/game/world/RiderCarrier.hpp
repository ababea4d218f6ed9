#pragma once
// Base of everything that carries riders while it moves (the platforms, the pulley's sides, the
// falling spiked object). Each frame it casts short rays from its box along its displacement to find
// riders and objects in its way, then moves each of them through the rider's own Controller2D: some
// before it moves itself, the rest after. Every rider moves at most once a frame, first phase first.
#include <vector>

#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "game/player/RaycastController.hpp"

namespace engine {
class SceneObject;
}

namespace engine {
class TypeBuilder;
}

namespace game {

class Controller2D;

// One rider's share of a frame.
struct PassengerMovement {
    engine::Ref<engine::SceneObject> transform;  // the rider
    engine::Vec3 velocity;                       // displacement to apply this frame
    bool standingOnPlatform = false;             // the rider counts as grounded
    bool moveBeforePlatform = false;
};

class RiderCarrier : public RaycastController {
public:
    engine::LayerMask passengerMask;
    std::vector<PassengerMovement> passengerMovement;  // this frame's riders

    static void Describe(engine::TypeBuilder& b);
    void Reserve() override;

    // Finds this frame's riders for `velocity` (the coming displacement); true when any was found.
    // A zero displacement finds nobody.
    bool CalculatePassengerMovement(engine::Vec3 velocity);
    // Moves the riders whose moveBeforePlatform equals `beforeMovePlatform`.
    void MovePassengers(bool beforeMovePlatform);
    // The whole carry: riders that go first, itself by `displacement` in world space, the others.
    void MoveCarrying(engine::Vec3 displacement);

private:
    // The nearest hit of one ray that is not this object's own, or null.
    const engine::RaycastHit* cast(engine::Vec2 origin, engine::Vec2 direction, float length);
    void addRider(const engine::RaycastHit& hit, engine::Vec3 push, bool standing, bool before);
    // The rider's mover, looked up once and then kept; null (reported once) when it has none.
    Controller2D* moverOf(engine::SceneObject& rider);

    struct CachedMover {
        engine::Ref<engine::SceneObject> rider;
        engine::Ref<Controller2D> mover;
    };
    static constexpr size_t kRoom = 8;
    std::vector<CachedMover> passengerDictionary_;
    std::vector<engine::RaycastHit> hits_;  // scratch, reused by every ray
};

}  // namespace game
