#pragma once
// The level-finish panel: the attempt count, then the scrolls of this level collected so far, one
// a second with its sound (a boss level shows its own holder instead), and only then the buttons.
// "Next" is offered only when the next level map exists.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Menu_Gamefinish : public engine::Component {
public:
    using Panel = engine::Ref<engine::SceneObject>;

    Panel Buttons, Next, ScrollHolder, BossHolder, scroll1, scroll2, scroll3;
    engine::AudioClipRef soundScroll1, soundScroll2, soundScroll3;
    engine::Ref<engine::Text> attemptTxt;

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine RevealCo();
    void ShowButtons();
};

}  // namespace game
