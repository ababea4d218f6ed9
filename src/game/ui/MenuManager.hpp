#pragma once
// The level's panel switchboard: start screen, head-up display, pause, continue offer, game over,
// level finish, on-screen controller and loading screen. It starts play 2 s after the level loads,
// shows and hides panels when GameManager asks, and loads the next scene (the level scene again for
// the next level or a restart, or the main menu) in the background with progress.
//
// Pause acts only while the level is Playing and keeps its own flag, so neither the pause key nor a
// second press can thaw the continue offer or a tutorial (they freeze the game too). Once a load is
// under way every further load request (next, restart, home) is ignored, so a double press never
// unlocks two levels or takes two lives.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MenuManager : public engine::Component {
public:
    using Panel = engine::Ref<engine::SceneObject>;

    static inline engine::Ref<MenuManager> Instance;

    Panel Startmenu;  // its Animator receives the trigger "play"
    Panel GUI;
    Panel Gameover;
    Panel GameFinish;
    Panel GamePause;
    Panel Controller;
    Panel SaveMe;
    Panel Loading;
    engine::Ref<engine::Image> soundImage, musicImage;
    engine::SpriteRef soundImageOn, soundImageOff, musicImageOn, musicImageOff;
    Panel passLevelButton;
    engine::Ref<engine::Slider> slider;        // may be absent
    engine::Ref<engine::Text> progressText;   // may be absent

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    void TurnSound();
    void TurnMusic();
    void Pause();
    bool isPaused() const { return paused_; }
    void NextLevel();
    void RestartGame();
    void HomeScene();
    // false hides the continue offer at once; true shows it 1 s later.
    void OpenSaveMe(bool open);
    void GameOver();
    void Gamefinish();
    void TurnController(bool open);
    void TurnGUI(bool open);
    void OpenStoreLink();
    void ForceFinishLevel();
    // Loads `name` in the background, showing the progress; ignored while a load is under way.
    void LoadAsynchronously(const std::string& name);
    bool isLoading() const { return loading_; }
    // The name of the panel in front (loading, finish, game over, continue offer, pause, tutorial,
    // start screen, in that order), empty when only the head-up display shows.
    std::string openPanel() const;

    // Waits `time` - 0.5 s, plays the start screen's "play", waits 0.5 s, hides it, shows the HUD
    // (unless GameManager.hideGUI) and calls GameManager.StartGame().
    engine::Routine StartGame(float time);

private:
    engine::Routine OpenSaveMeCo();
    engine::Routine GameOverCo(float time);
    engine::Routine GamefinishCo(float time);
    // The level is left or restarted: time runs again, the click sounds, the loading screen shows.
    bool BeginLeaving();
    void ShowSwitchIcons();

    bool paused_ = false;
    bool loading_ = false;
};

}  // namespace game
