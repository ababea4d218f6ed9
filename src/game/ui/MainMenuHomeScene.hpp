#pragma once
// The main menu's switchboard: first-run defaults, the intro sound once a run, the panels (start
// menu, world and level choice, shop, settings, exit, reset and game-complete), the sound and music
// switches with their icons, and the background load of the chosen scene. Escape (the gamepad's
// Start) steps back one panel; on the start menu it opens the exit panel. While a scene is loading
// nothing here starts another load.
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

class SoundManager;

class MainMenuHomeScene : public engine::Component {
public:
    using Panel = engine::Ref<engine::SceneObject>;

    static inline engine::Ref<MainMenuHomeScene> Instance;

    Panel StartMenu;
    Panel WorldsChoose;
    Panel LoadingScreen;
    Panel Shop;
    Panel Settings;
    Panel finishGame;
    Panel exitPanel;
    Panel AskResetPanel;
    Panel rateButton;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<engine::Text> attemptTxt;
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Image> musicImage;
    engine::SpriteRef soundImageOn;
    engine::SpriteRef soundImageOff;
    engine::SpriteRef musicImageOn;
    engine::SpriteRef musicImageOff;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;
    // A short message over the menu (a level whose map is not in this build), closed by its button.
    Panel noticePanel;
    engine::Ref<engine::Text> noticeTxt;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    void OpenWorldChoose();
    void OpenStartMenu();
    void OpenShop(bool open);
    void OpenSettings(bool open);
    void AskReset(bool open);
    void TurnExitPanel(bool open);
    void ExitGame();
    void Exit();
    void FinishGame(bool open);
    void TurnSound();
    void TurnMusic();
    void OpenStoreLink();
    void OpenFacebook();
    void OpenGooglePlayLink();
    // Hides the world choice, shows the loading screen and loads `name` in the background. Ignored
    // while a load is pending; a scene the build does not have shows a notice instead.
    void LoadScene(std::string name);
    void ShowNotice(std::string text);
    void CloseNotice();

    // Whether a scene load has been asked for and not yet switched (presses that would load or
    // change the level to play are ignored then).
    bool isLoading() const;

private:
    engine::Routine StartCo();
    // Shows or hides a panel; a panel that opens selects its first button.
    void show(const Panel& panel, bool shown);
    void updateSoundIcons();
    // The open panel Escape closes, innermost first; false on the start menu alone.
    bool stepBack();
};

}  // namespace game
