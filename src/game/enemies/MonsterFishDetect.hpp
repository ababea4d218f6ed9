#pragma once
// The trigger under a fish's leap: the character's first entry sets the fish off, and the detector is
// gone with it.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}  // namespace engine

namespace game {

class MonsterFish;

class MonsterFishDetect : public engine::Component, public engine::ContactReceiver {
public:
    engine::Ref<MonsterFish> monster;

    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);

private:
    bool fired_ = false;
};

}  // namespace game
