/*
 * Jitters a target around a stored pose by an amount that shrinks each frame. DoShake stores the
 * pose and loads the running intensity and decay from the configured ones; Update spends them and,
 * when looping, loads them again.
 */
#include "game/common/ShakingHelper.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"

namespace game {

DUSK_COMPONENT(ShakingHelper);

void ShakingHelper::Describe(engine::TypeBuilder& b) {
    b.field("playOnStart", &ShakingHelper::playOnStart)
        .field("sound", &ShakingHelper::sound)
        .field("shakeDecay", &ShakingHelper::shakeDecay)
        .field("shakeIntensity", &ShakingHelper::shakeIntensity)
        .field("wide", &ShakingHelper::wide)
        .field("Target", &ShakingHelper::Target)
        .op("DoShake", &ShakingHelper::DoShake)
        .op("StopShake", &ShakingHelper::StopShake);
}

void ShakingHelper::Awake() {
    // This has to happen before Start, which may call DoShake and needs a target.
    if (!Target) Target = &sceneObject();
    Shaking = false;
}

void ShakingHelper::Start() {
    if (playOnStart) DoShake(false);
}

void ShakingHelper::DoShake(bool loop) {
    // A call while Shaking is set changes nothing: the sound does not replay and the stored pose
    // is kept.
    if (Shaking) return;
    engine::SceneObject* target = Target.get();
    if (!target) return;
    isLoop = loop;
    SoundManager::PlaySfx(sound);
    OriginalPos = target->transform().position();
    OriginalRot = target->transform().rotation();
    Shaking = true;
    ShakeDecay = shakeDecay;
    ShakeIntensity = shakeIntensity;
}

void ShakingHelper::Update() {
    engine::SceneObject* target = Target.get();
    if (!target) return;
    if (ShakeIntensity > 0) {
        engine::Random& random = engine().random;
        // The offset is taken from the stored position, not the current one, so the jitter cannot
        // wander off; movement by other code in the meantime is overwritten.
        target->transform().setPosition(OriginalPos + random.insideUnitSphere() * ShakeIntensity);
        const float w = ShakeIntensity * wide;
        engine::Quat q{OriginalRot.x + random.range(-w, w), OriginalRot.y + random.range(-w, w),
                       OriginalRot.z + random.range(-w, w), OriginalRot.w + random.range(-w, w)};
        // Kept a rotation: the jittered components are scaled back to unit length.
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (length > 1e-6f) target->transform().setRotation({q.x / length, q.y / length, q.z / length, q.w / length});
        // At the defaults, 0.2 less 0.02 a frame lasts about ten frames, and the rotation jitter
        // starts at 0.2 * 0.2 = 0.04 per component.
        ShakeIntensity -= ShakeDecay;
    } else if (Shaking) {
        if (isLoop) {
            ShakeIntensity = shakeIntensity;
            ShakeDecay = shakeDecay;
        } else {
            Shaking = false;
        }
    }
}

void ShakingHelper::StopShake() {
    isLoop = false;
    Shaking = false;
}

// Otherwise a looping shake would go on reloading itself once the object is enabled again.
void ShakingHelper::OnDisable() { StopShake(); }

}  // namespace game
