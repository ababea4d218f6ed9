/*
 * Changes the stored settings and then reloads the active scene, so its components start again
 * from the new values. Both actions do nothing while the scene manager is busy. Start also looks
 * up the sound manager and picks the player's character afresh.
 */
#include "game/core/ResetData.hpp"

#include <climits>

#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/ui/CharacterHolder.hpp"

namespace game {

DUSK_COMPONENT(ResetData);

void ResetData::Describe(engine::TypeBuilder& b) {
    b.field("soundManager", &ResetData::soundManager).op("Reset", &ResetData::Reset).op("UnlockAll", &ResetData::UnlockAll);
}

void ResetData::Start() {
    soundManager = engine().FindObjectOfType<SoundManager>();
    if (CharacterHolder* holder = need(CharacterHolder::Instance, "CharacterHolder")) {
        // Cleared first, so the holder no longer has the previous pick when it works out the
        // current one.
        holder->CharacterPicked = {};
        holder->CharacterPicked = holder->GetPickedCharacter();
    }
}

void ResetData::Reset() {
    // A second press while the reload is pending changes nothing.
    if (engine::SceneManager::of(engine()).busy()) return;
    engine::settings().deleteAll();
    reloadWithClick();
}

void ResetData::UnlockAll() {
    if (engine::SceneManager::of(engine()).busy()) return;
    // No world number can be greater than INT_MAX, and 9999 opens every level button numbered up
    // to that.
    engine::settings().setInt(GlobalValue::WorldReached, INT_MAX);
    GlobalValue::LevelHighest(9999);
    reloadWithClick();
}

// Shared ending of both actions, called after the settings are changed so that the reloaded scene
// reads the new ones.
void ResetData::reloadWithClick() {
    engine::SceneManager::of(engine()).LoadSceneAsync(engine().activeScene().buildIndex());
    if (SoundManager* manager = need(soundManager, "SoundManager"))
        manager->PlaySound(manager->soundClick, manager->soundFx.get());
}

}  // namespace game
