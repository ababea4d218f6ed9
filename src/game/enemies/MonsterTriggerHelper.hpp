#pragma once
// Stages an ambush: the monsters are hidden 0.1 s after start-up and the bodies held in place; the
// character's first entry releases the monsters and lets the bodies fall one after another.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MonsterTriggerHelper : public engine::Component, public engine::ContactReceiver {
public:
    std::vector<engine::Ref<engine::SceneObject>> Monsters;
    std::vector<engine::Ref<engine::Body>> rigidbodyObjs;
    float delayActiveRigidbody = 0.1f;
    bool isWorked = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine DisableAllEnemiesCo(float delay);
    engine::Routine Release();
};

}  // namespace game
