#pragma once
// A physics object that falls in the level and is put back where it started after a continue; the
// stop broadcast holds it in the air.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Body.hpp"
#include "game/core/IListener.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class FallingObj : public engine::Component, public IListener {
public:
    engine::Vec2 originalPos;
    engine::Ref<engine::Body> rig;
    bool isFalling = false;

    void Start() override;
    static void Describe(engine::TypeBuilder&) {}
    void IOnRespawn() override;
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;
};

}  // namespace game
