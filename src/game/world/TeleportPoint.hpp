#pragma once
// One end of a teleport: a trigger area that sends the playing character to the other end.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Teleport;

class TeleportPoint : public engine::Component, public engine::ContactReceiver {
public:
    engine::Ref<game::Teleport> Teleport;

    static void Describe(engine::TypeBuilder& b);
    void OnTriggerEnter2D(engine::Collider& other) override;
};

}  // namespace game
