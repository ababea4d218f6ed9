#pragma once
// A character row of the shop: unlock it for coins, then pick it for the levels. Its preview
// animates "Pick" when picked.
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class SoundManager;

class MainMenu_ChracterChoose : public engine::Component {
public:
    int characterID = 0;
    int price = 0;
    engine::Ref<engine::SceneObject> CharacterPrefab;
    bool unlockDefault = false;
    engine::Ref<engine::SceneObject> UnlockButton;
    engine::Ref<engine::Text> pricetxt;
    engine::Ref<engine::Text> state;
    engine::AudioClipRef pickSound;
    bool isUnlock = false;
    engine::Ref<SoundManager> soundManager;
    // The row's preview; found in the row when content leaves it out.
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    // Pays and unlocks; an unlocked character costs nothing more.
    void Unlock();
    // Unlocks a locked character (and stops there); picks an unlocked one.
    void Pick();
};

}  // namespace game
