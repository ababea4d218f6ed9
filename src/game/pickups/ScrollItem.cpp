/*
 * Pays out a scroll and records it as taken, so that later runs can remove it. IPlay leads to
 * CheckCollected, which looks up the record that Collect wrote under the same ID. Both touch the
 * record only while a DefaultValue exists.
 */
#include "game/pickups/ScrollItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/ui/Menu_GUI.hpp"

namespace game {

DUSK_COMPONENT(ScrollItem);

void ScrollItem::Describe(engine::TypeBuilder& b) {
    b.field("ID", &ScrollItem::ID)
        .field("sound", &ScrollItem::sound)
        .field("effect", &ScrollItem::effect)
        .field("giveLive", &ScrollItem::giveLive)
        .field("giveCoin", &ScrollItem::giveCoin)
        .op("Collect", &ScrollItem::Collect)
        .op("IPlay", &ScrollItem::IPlay);
}

void ScrollItem::CheckCollected() {
    // Without a DefaultValue the record is not consulted and the scroll stays in the level.
    if (!DefaultValue::Instance || !GlobalValue::IsScrollLevelAte(ID)) return;
    if (Menu_GUI* gui = Menu_GUI::Instance.get()) gui->ScrollCollectAnim(ID, true);
    engine().Destroy(&sceneObject());
}

void ScrollItem::Collect() {
    if (isCollected) return;
    // Set first, so a repeated call cannot count the scroll or pay its coins and lives twice.
    isCollected = true;
    if (DefaultValue::Instance) {
        GlobalValue::Scroll(engine::math::saturatingAdd(GlobalValue::Scroll(), 1));
        // The ID must differ between scrolls of a level, or taking one would mark the other as
        // taken too.
        GlobalValue::SetScrollLevelAte(ID);
    }
    if (SoundManager* manager = SoundManager::Instance.get()) manager->PlaySound(sound, manager->soundFx.get());
    if (effect) {
        if (auto* fx = SpawnSystemHelper::GetNextObject(effect, true).get()) fx->transform().setPosition(transform().position());
    }
    if (Menu_GUI* gui = Menu_GUI::Instance.get()) gui->ScrollCollectAnim(ID, false);
    // Coins and lives are paid even without a DefaultValue, and both totals stop at the int limit.
    GlobalValue::SavedCoins(engine::math::saturatingAdd(GlobalValue::SavedCoins(), giveCoin));
    GlobalValue::SaveLives(engine::math::saturatingAdd(GlobalValue::SaveLives(), giveLive));
    engine().Destroy(&sceneObject());
}

}  // namespace game
