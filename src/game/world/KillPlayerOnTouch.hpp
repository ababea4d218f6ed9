#pragma once
// A kill zone: the character entering it dies at once (unless god mode passes through); with
// `killEnemies` an enemy entering is removed; with `killAnything` every other object entering too.
#include "engine/core/Component.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class KillPlayerOnTouch : public engine::Component, public engine::ContactReceiver {
public:
    bool killEnemies = false;
    bool killAnything = false;

    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
