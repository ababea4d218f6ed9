#pragma once
// Restores its object after every continue: a spare copy made before the first frame waits, asleep,
// and takes the object's place when the character is put back.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/IListener.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class RespawnObjGuard : public engine::Component, public IListener {
public:
    engine::Ref<engine::SceneObject> _cloneOwner;  // the spare

    RespawnObjGuard() = default;
    // A copy guards its own object: it never shares the original's spare.
    RespawnObjGuard(const RespawnObjGuard& other) : engine::Component(other) {}

    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder&) {}
    void IOnRespawn() override;

private:
    engine::Ref<engine::SceneObject> holder_;  // inactive parent keeping the spare asleep
};

}  // namespace game
