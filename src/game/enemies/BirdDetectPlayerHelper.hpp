#pragma once
// The trigger area that wakes a bird: the first time the character enters it while the bird is
// alive (and allowed to chase), the bird starts chasing for good.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class BirdAI;

class BirdDetectPlayerHelper : public engine::Component, public engine::ContactReceiver {
public:
    engine::Ref<BirdAI> bird;

    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
