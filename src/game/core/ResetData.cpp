#include "game/core/ResetData.hpp"

#include <climits>

#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(ResetData);

void ResetData::Describe(engine::TypeBuilder& b) {
    b.field("soundManager", &ResetData::soundManager).op("Reset", &ResetData::Reset).op("UnlockAll", &ResetData::UnlockAll);
}

void ResetData::Start() {
    soundManager = engine().FindObjectOfType<SoundManager>();
    // The saved pick is matched to CharacterHolder's templates with GlobalValue::FindChoosenCharacter.
    warnOnce("no CharacterHolder in the game yet: ResetData does not re-resolve the picked character");
}

void ResetData::Reset() {
    engine::settings().deleteAll();
    reloadWithClick();
}

void ResetData::UnlockAll() {
    engine::settings().setInt(GlobalValue::WorldReached, INT_MAX);
    GlobalValue::LevelHighest(9999);
    reloadWithClick();
}

void ResetData::reloadWithClick() {
    engine::SceneManager::of(engine()).LoadSceneAsync(engine().activeScene().buildIndex());
    if (SoundManager* manager = need(soundManager, "SoundManager"))
        manager->PlaySound(manager->soundClick, manager->soundFx.get());
}

}  // namespace game
