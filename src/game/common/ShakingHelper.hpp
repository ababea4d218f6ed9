#pragma once
// A short shiver of a target's position and rotation that dies down frame by frame (an enemy's
// electric shock, a crate hit), once or looping until stopped.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class ShakingHelper : public engine::Component {
public:
    bool playOnStart = false;
    engine::AudioClipRef sound;
    bool Shaking = false;
    float shakeDecay = 0.02f;      // per frame, not scaled by the frame time
    float shakeIntensity = 0.2f;
    float wide = 0.2f;             // how much of the intensity goes into the rotation
    float ShakeDecay = 0, ShakeIntensity = 0;  // the running values
    engine::Vec3 OriginalPos;
    engine::Quat OriginalRot;
    engine::Ref<engine::SceneObject> Target;  // itself when empty
    bool isLoop = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder& b);

    void DoShake(bool loop);
    // Ends the shaking once the intensity still running has died down.
    void StopShake();
};

}  // namespace game
