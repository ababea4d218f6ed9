#pragma once
// The dart-throw effect of DartButtonUI: a sound as it starts; its animation calls Hit() (sound,
// impact effect, a shake) and the effect goes callFunctionDelay seconds later. Going frees the
// DartButtonManager and delivers the waiting buttons' actions.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class DartChooseUiFx : public engine::Component {
public:
    float callFunctionDelay = 0.15f;
    engine::Ref<engine::SceneObject> hitFX;
    engine::AudioClipRef startSound, hitSound;
    bool shakeCamera = true;

    void Start() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder& b);

    void Hit();
};

}  // namespace game
