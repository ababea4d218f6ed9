/*
 * Cracks a platform when it is stood on, removes it after a delay and later restores it.
 * StandOnEvent starts CrumbleCo, which ends by scheduling GoBack. The object itself stays in the
 * scene: only its renderer and collider are switched off. isWorking covers the whole cycle, so
 * standing on it again does not restart the timers.
 */
#include "game/world/DestroyPlatform.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(DestroyPlatform);

// What it clones in play is made with the level.
void DestroyPlatform::Reserve() {
    CloneStock::of(engine()).want(destroyFX, 1);
}

void DestroyPlatform::Describe(engine::TypeBuilder& b) {
    b.field("crackedImage", &DestroyPlatform::crackedImage)
        .field("timeLive", &DestroyPlatform::timeLive)
        .field("destroyFX", &DestroyPlatform::destroyFX)
        .field("smokeFX", &DestroyPlatform::smokeFX).pooled()
        .field("contactSound", &DestroyPlatform::contactSound)
        .field("goBackIn", &DestroyPlatform::goBackIn)
        .op("GoBack", &DestroyPlatform::GoBack);
}

void DestroyPlatform::Start() {
    spriteRen = GetComponent<engine::SpriteRenderer>();
    col = GetComponent<engine::Collider>();
    // Kept before CrumbleCo puts the cracked face on, so that GoBack can bring the whole one back.
    if (spriteRen) oriSprite = spriteRen->sprite;
    // smokeFX is not checked, as the platform crumbles without it too.
    if (!destroyFX || !spriteRen || !col) {
        engine::Log::error("DestroyPlatform on \"" + sceneObject().name +
                           "\" needs destroyFX, a SpriteRenderer and a collider; it does not crumble");
        setEnabled(false);
    }
}

void DestroyPlatform::StandOnEvent(engine::SceneObject&) {
    if (isWorking || !enabled()) return;
    StartRoutine(CrumbleCo());
}

engine::Routine DestroyPlatform::CrumbleCo() {
    isWorking = true;
    SoundManager::PlaySfx(contactSound);
    if (auto* sprite = spriteRen.get()) sprite->sprite = crackedImage;
    WorldLinks::placePooled(smokeFX, transform().position());
    co_await engine::WaitSeconds{timeLive};
    WorldLinks::placeClone(destroyFX, transform().position());
    if (auto* sprite = spriteRen.get()) sprite->setEnabled(false);
    if (auto* collider = col.get()) collider->setEnabled(false);
    // With the default times, a platform stood on at 0 s breaks at 2 s and is back at 5 s.
    Invoke("GoBack", goBackIn);
}

void DestroyPlatform::GoBack() {
    if (auto* sprite = spriteRen.get()) {
        sprite->sprite = oriSprite;
        sprite->setEnabled(true);
    }
    if (auto* collider = col.get()) collider->setEnabled(true);
    // Cleared last, once the platform is visible and solid again, so that a new cycle can start.
    isWorking = false;
}

}  // namespace game
