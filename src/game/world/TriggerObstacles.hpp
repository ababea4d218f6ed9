#pragma once
// Obstacles revealed by a trigger: its targets wait hidden (or still) with their game behaviours off
// until the character touches the trigger, then all come on, once.
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/world/TriggerEvent.hpp"

namespace game {

class TriggerObstacles : public TriggerEvent {
public:
    std::vector<engine::Ref<engine::SceneObject>> targets;
    bool disableTargetOnStart = true;
    std::vector<engine::Ref<engine::Component>> behaviours;  // collected on creation
    bool isWorked = false;

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);
    void OnContactPlayer() override;
};

}  // namespace game
