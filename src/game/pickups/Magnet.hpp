#pragma once
// The character's coin magnet. It sits on a child of the character with a trigger area (the reach)
// and a body of its own, on a layer only pickups meet, so coins in reach are pulled, not collected.
// While it works, every physics step a coin stays in reach adds one more Star pulling it in.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Magnet : public engine::Component, public engine::ContactReceiver {
public:
    static inline engine::Ref<Magnet> Instance;

    engine::Ref<engine::SceneObject> icon;
    bool isWorking = false;

    void Awake() override;
    // On for `timeUse` seconds from now; a second magnet restarts the full time.
    void ActiveMagnet(float timeUse);
    void OnTriggerStay2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine Work(float timeUse);
    void showIcon(bool show);
};

}  // namespace game
