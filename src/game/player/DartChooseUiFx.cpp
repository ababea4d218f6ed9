/*
 * Plays one effect from its start to its removal, and reports the end through OnDisable rather
 * than from Hit. That way the manager is released however the effect ends, even if Hit was never
 * called.
 */
#include "game/player/DartChooseUiFx.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/CameraPlay.hpp"
#include "game/player/DartButtonManager.hpp"

namespace game {

DUSK_COMPONENT(DartChooseUiFx);

void DartChooseUiFx::Describe(engine::TypeBuilder& b) {
    b.field("callFunctionDelay", &DartChooseUiFx::callFunctionDelay)
        .field("hitFX", &DartChooseUiFx::hitFX)
        .field("startSound", &DartChooseUiFx::startSound)
        .field("hitSound", &DartChooseUiFx::hitSound)
        .field("shakeCamera", &DartChooseUiFx::shakeCamera)
        .op("Hit", &DartChooseUiFx::Hit);
}

void DartChooseUiFx::Start() { SoundManager::PlaySfx(startSound, 0.6f); }

void DartChooseUiFx::Hit() {
    SoundManager::PlaySfx(hitSound, 0.6f);
    if (const engine::SceneObject* fx = hitFX.get()) engine().Instantiate(*fx, transform().position());
    if (shakeCamera) CameraPlay::EarthQuakeShake(0.1f, 60, 1);
    engine().Destroy(&sceneObject(), callFunctionDelay);
}

// An effect that is merely switched off is destroyed too, so it can't be enabled again and report
// twice. The manager may already be gone, hence the test.
void DartChooseUiFx::OnDisable() {
    if (DartButtonManager* manager = DartButtonManager::Instance.get()) manager->CallButtonAction();
    engine().Destroy(&sceneObject());
}

}  // namespace game
