/*
 * Keeps one holder alive across scenes and resolves the saved character when that holder awakes.
 * The static Instance decides which holder stays.
 */
#include "game/ui/CharacterHolder.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(CharacterHolder);

void CharacterHolder::Describe(engine::TypeBuilder& b) {
    b.field("CharacterPicked", &CharacterHolder::CharacterPicked).field("Characters", &CharacterHolder::Characters);
}

void CharacterHolder::Awake() {
    // A duplicate leaves before it touches Instance or resolves a pick, so the first holder's
    // choice stands.
    if (CharacterHolder* other = Instance.get(); other && other != this) {
        engine().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    // The topmost ancestor is the object kept, so everything in the holder's hierarchy survives
    // scene loads with it.
    engine::SceneObject* root = &sceneObject();
    while (root->transform().parent()) root = root->transform().parent();
    engine().DontDestroyOnLoad(*root);
    CharacterPicked = GetPickedCharacter();
}

CharacterHolder::Template CharacterHolder::GetPickedCharacter() const {
    Template picked = GlobalValue::FindChoosenCharacter(Characters);
    // Having no saved pick is normal and stays silent; only a saved one without a match is
    // reported.
    if (!picked && engine::settings().has(GlobalValue::ChoosenCharacterInstanceID))
        warnOnce("CharacterHolder: the saved character matches none of Characters; the level's own character plays");
    return picked;
}

}  // namespace game
