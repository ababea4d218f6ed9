#pragma once
// The level's panel switchboard. Built so far: the start panel's routine, which starts play 2 s
// after the level loads. The other panels (pause, continue offer, game over, finish, loading) come
// with the in-level menus; until then GameManager skips those calls with a warning.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MenuManager : public engine::Component {
public:
    static inline engine::Ref<MenuManager> Instance;

    // Start screen; its Animator receives the trigger "play".
    engine::Ref<engine::SceneObject> Startmenu;
    // Head-up display.
    engine::Ref<engine::SceneObject> GUI;
    // Loading screen.
    engine::Ref<engine::SceneObject> Loading;

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    // Waits `time` - 0.5 s, plays the start screen's "play", waits 0.5 s, hides it, shows the HUD
    // (unless GameManager.hideGUI) and calls GameManager.StartGame().
    engine::Routine StartGame(float time);
};

}  // namespace game
