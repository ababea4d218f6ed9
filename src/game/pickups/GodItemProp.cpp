/*
 * Gives the player the protective power on touch, either started at once or banked in the stored
 * count, then plays a sound and removes the object.
 */
#include "game/pickups/GodItemProp.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(GodItemProp);

void GodItemProp::Describe(engine::TypeBuilder& b) {
    b.field("useImmediately", &GodItemProp::useImmediately)
        .field("numberAddIfNoUseImmediately", &GodItemProp::numberAddIfNoUseImmediately)
        .field("sound", &GodItemProp::sound);
}

void GodItemProp::OnTriggerEnter2D(engine::Collider& other) {
    // The parent search lets a collider on a child object of the character count as the character.
    if (isWorked || !other.sceneObject().GetComponentInParent<Player>()) return;
    // Set before the effects, so a second collider of the character cannot grant the power again.
    isWorked = true;
    if (useImmediately) {
        const GameManager* level = GameManager::Instance.get();
        if (Player* player = level ? level->Player() : nullptr) player->InitGodmode();
    } else {
        // With 2 stored and 3 to add this stores 5; a sum too large stops at the int limit instead
        // of wrapping.
        GlobalValue::storeGod(engine::math::saturatingAdd(GlobalValue::storeGod(), numberAddIfNoUseImmediately));
    }
    SoundManager::PlaySfx(sound);
    engine().Destroy(&sceneObject());
}

}  // namespace game
