#pragma once
// A switch that starts and stops a platform each time it is hit.
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class PlatformControllerNEW;

class PlatformControllerSwitcher : public engine::Component, public ICanTakeDamage {
public:
    engine::AudioClipRef sound;
    engine::Ref<PlatformControllerNEW> targetControl;
    bool isStop = true;
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);
    // Any hit toggles the platform.
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
};

}  // namespace game
