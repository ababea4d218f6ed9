/*
 * Drives the panels of a running level and the ways out of it. Awake publishes Instance, Start
 * sets the opening panels and launches the StartGame routine, and the delayed panels run as
 * routines of their own. Pause owns the paused_ flag and the time scale. Next, restart and home go
 * through BeginLeaving and then LoadAsynchronously, the one place that sets loading_; nothing here
 * clears it, so the first load request wins for the life of this component.
 */
#include "game/ui/MenuManager.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/ads/GameMode.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/BlackScreenUI.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelMapType.hpp"
#include "game/core/SceneLoading.hpp"
#include "game/player/ControllerInput.hpp"
#include "game/player/Player.hpp"
#include "game/ui/Tutorial.hpp"

namespace game {

DUSK_COMPONENT(MenuManager);

namespace {

constexpr float kStartDelay = 2;
// Part of the 2 s start delay, not added to it: 1.5 s of waiting, then 0.5 s of animation.
constexpr float kStartAnimation = 0.5f;
constexpr float kSaveMeDelay = 1;
constexpr float kPanelDelay = 2;
constexpr float kAfterInterstitial = 0.2f;
constexpr float kBlackScreen = 2;
constexpr const char* kHomeScene = "MainMenu";

void show(const MenuManager::Panel& panel, bool shown) {
    if (engine::SceneObject* p = panel.get()) p->SetActive(shown);
}

// Without a GameManager the head-up display counts as allowed.
bool hideGUI() {
    const GameManager* game = GameManager::Instance.get();
    return game && game->hideGUI;
}

}  // namespace

void MenuManager::Describe(engine::TypeBuilder& b) {
    b.field("Startmenu", &MenuManager::Startmenu)
        .field("GUI", &MenuManager::GUI)
        .field("Gameover", &MenuManager::Gameover)
        .field("GameFinish", &MenuManager::GameFinish)
        .field("GamePause", &MenuManager::GamePause)
        .field("Controller", &MenuManager::Controller)
        .field("SaveMe", &MenuManager::SaveMe)
        .field("Loading", &MenuManager::Loading)
        .field("soundImage", &MenuManager::soundImage)
        .field("musicImage", &MenuManager::musicImage)
        .field("soundImageOn", &MenuManager::soundImageOn)
        .field("soundImageOff", &MenuManager::soundImageOff)
        .field("musicImageOn", &MenuManager::musicImageOn)
        .field("musicImageOff", &MenuManager::musicImageOff)
        .field("passLevelButton", &MenuManager::passLevelButton)
        .field("slider", &MenuManager::slider)
        .field("progressText", &MenuManager::progressText)
        .op("TurnSound", &MenuManager::TurnSound)
        .op("TurnMusic", &MenuManager::TurnMusic)
        .op("Pause", &MenuManager::Pause)
        .op("NextLevel", &MenuManager::NextLevel)
        .op("RestartGame", &MenuManager::RestartGame)
        .op("HomeScene", &MenuManager::HomeScene)
        .op("OpenSaveMe", &MenuManager::OpenSaveMe)
        .op("GameOver", &MenuManager::GameOver)
        .op("Gamefinish", &MenuManager::Gamefinish)
        .op("TurnController", &MenuManager::TurnController)
        .op("TurnGUI", &MenuManager::TurnGUI)
        .op("OpenStoreLink", &MenuManager::OpenStoreLink)
        .op("ForceFinishLevel", &MenuManager::ForceFinishLevel)
        .op("LoadAsynchronously", &MenuManager::LoadAsynchronously);
}

void MenuManager::Awake() { Instance = this; }

void MenuManager::Start() {
    show(Startmenu, true);
    // Controller is not in this list, so it keeps the visibility the scene gave it.
    for (const Panel* panel : {&GUI, &Gameover, &GameFinish, &GamePause, &SaveMe, &Loading}) show(*panel, false);
    StartRoutine(StartGame(kStartDelay));
    SoundManager::ApplySwitches();
    ShowSwitchIcons();
    // Offered only when the run-wide GameMode asks for it.
    const GameMode* mode = GameMode::Instance.get();
    show(passLevelButton, mode && mode->showPassLevelButton);
}

engine::Routine MenuManager::StartGame(float time) {
    // The clamp covers a time shorter than the animation: 0.2 would give -0.3 and becomes 0, after
    // which the full 0.5 s animation wait still follows.
    co_await engine::WaitSeconds{std::max(time - kStartAnimation, 0.0f)};
    if (engine::SceneObject* start = Startmenu.get())
        if (auto* anim = start->GetComponent<engine::Animator>()) anim->SetTrigger("play");
    co_await engine::WaitSeconds{kStartAnimation};
    show(Startmenu, false);
    GameManager* game = need(GameManager::Instance, "GameManager");
    // The display is shown even without a GameManager, but play starts only with one.
    if (!(game && game->hideGUI)) show(GUI, true);
    if (game) game->StartGame();
}

// The icons follow the GlobalValue flags and do not update by themselves, so this must be called
// after a switch changes.
void MenuManager::ShowSwitchIcons() {
    if (engine::Image* i = soundImage.get()) i->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
    if (engine::Image* i = musicImage.get()) i->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

void MenuManager::TurnSound() {
    // The switch comes first so that the icons drawn next show the flags as they stand after it.
    SoundManager::TurnSound();
    ShowSwitchIcons();
    SoundManager::Click();
}

void MenuManager::TurnMusic() {
    SoundManager::TurnMusic();
    ShowSwitchIcons();
    SoundManager::Click();
}

void MenuManager::Pause() {
    const GameManager* game = GameManager::Instance.get();
    const bool playing = game && game->State() == GameState::Playing;
    // Only play pauses: the continue offer, a tutorial and a finished level keep their own freeze.
    if (!paused_ && (!playing || engine().time.timeScale == 0)) return;
    SoundManager::Click();
    SoundManager* sound = SoundManager::Instance.get();
    paused_ = !paused_;
    show(GamePause, paused_);
    show(GUI, !paused_ && !hideGUI());
    engine().time.timeScale = paused_ ? 0.0f : 1.0f;
    if (sound) sound->PauseMusic(paused_);
    // True only when a GameManager exists, so game is not null inside. Movement is stopped on both
    // pausing and resuming, so a direction held across the change does not carry on.
    if (playing) {
        if (Player* player = game->Player()) player->StopMove();
        if (ControllerInput* input = ControllerInput::Instance.get()) input->StopMove();
    }
}

// Returns false without side effects when a load is under way. It does not set loading_ itself, so
// the caller must go straight on to LoadAsynchronously. The time scale is restored because leaving
// from the pause panel would otherwise keep it at 0.
bool MenuManager::BeginLeaving() {
    if (loading_) return false;
    engine().time.timeScale = 1;
    paused_ = false;
    SoundManager::Click();
    show(Loading, true);
    return true;
}

void MenuManager::NextLevel() {
    // BeginLeaving has the same test, but it runs after the unlock and the level count, which must
    // not happen twice.
    if (loading_) return;
    if (GameManager* game = need(GameManager::Instance, "GameManager")) game->UnlockLevel();
    // The level number is what changes, not the scene: going from 4 to 5 reloads the active scene
    // by name. The unlock is requested while the number is still 4.
    GlobalValue::levelPlaying = engine::math::saturatingAdd(GlobalValue::levelPlaying, 1);
    if (BeginLeaving()) LoadAsynchronously(engine().activeScene().name());
}

void MenuManager::RestartGame() {
    if (BeginLeaving()) LoadAsynchronously(engine().activeScene().name());
}

void MenuManager::HomeScene() {
    if (loading_) return;
    const GameManager* game = GameManager::Instance.get();
    const LevelMapType* level = LevelMapType::Instance.get();
    // Leaving before the level is finished costs a life, so 5 becomes 4. Nothing is taken in the
    // Finish state, without a LevelMapType, or when playerNoLimitLife is set.
    if (!(game && game->State() == GameState::Finish) && level && !level->playerNoLimitLife)
        GlobalValue::SaveLives(GlobalValue::SaveLives() - 1);
    if (BeginLeaving()) LoadAsynchronously(kHomeScene);
}

void MenuManager::LoadAsynchronously(const std::string& name) {
    if (loading_) return;
    // Set before the routine starts, so a later request in the same frame is already turned away.
    loading_ = true;
    StartRoutine(LoadSceneWithProgress(engine(), name, slider, progressText));
}

void MenuManager::OpenSaveMe(bool open) {
    if (!open) {
        show(SaveMe, false);
        return;
    }
    StartRoutine(OpenSaveMeCo());
}

engine::Routine MenuManager::OpenSaveMeCo() {
    co_await engine::WaitSeconds{kSaveMeDelay};
    show(SaveMe, true);
}

void MenuManager::GameOver() { StartRoutine(GameOverCo(kPanelDelay)); }

engine::Routine MenuManager::GameOverCo(float time) {
    show(GUI, false);
    co_await engine::WaitSeconds{time};
    show(Gameover, true);
}

void MenuManager::Gamefinish() { StartRoutine(GamefinishCo(kPanelDelay)); }

// The finish panel appears about 2.2 s after the call: 2 s, the interstitial request, then 0.2 s.
// With forceLoadScene there is no finish panel; the black screen is shown for 2 s instead and the
// level's own scene is loaded at about 4.2 s.
engine::Routine MenuManager::GamefinishCo(float time) {
    show(GUI, false);
    co_await engine::WaitSeconds{time};
    if (AdsControl* ads = need(AdsControl::Instance, "AdsControl")) ads->showInterstitialMediation(true);
    co_await engine::WaitSeconds{kAfterInterstitial};
    const LevelMapType* level = LevelMapType::Instance.get();
    if (!(level && level->forceLoadScene)) {
        show(GameFinish, true);
        SoundManager::PlayFinishPanelMusic();
        co_return;
    }
    // Copied before the wait, so the load does not depend on the LevelMapType still existing 2 s
    // later.
    const std::string scene = level->sceneName;
    if (BlackScreenUI* black = need(BlackScreenUI::instance, "BlackScreenUI")) black->Show(kBlackScreen);
    co_await engine::WaitSeconds{kBlackScreen};
    LoadAsynchronously(scene);
}

std::string MenuManager::openPanel() const {
    const Tutorial* tutorial = Tutorial::Instance.get();
    // Order decides when several panels are active: with Loading shown over GamePause, the name of
    // Loading is returned.
    const Panel* front[] = {&Loading, &GameFinish, &Gameover, &SaveMe, &GamePause};
    for (const Panel* panel : front)
        if (const engine::SceneObject* p = panel->get(); p && p->activeInHierarchy()) return p->name;
    // Gives the name of the object holding the Tutorial component, not that of its panel.
    if (tutorial && tutorial->Panel && tutorial->Panel->activeInHierarchy()) return tutorial->sceneObject().name;
    if (const engine::SceneObject* p = Startmenu.get(); p && p->activeInHierarchy()) return p->name;
    return {};
}

void MenuManager::TurnController(bool open) { show(Controller, open); }

// GameManager's hideGUI overrides a request to show; hiding works regardless.
void MenuManager::TurnGUI(bool open) { show(GUI, open && !hideGUI()); }

void MenuManager::OpenStoreLink() {
    if (GameMode* mode = need(GameMode::Instance, "GameMode")) mode->OpenStoreLink();
}

void MenuManager::ForceFinishLevel() {
    // Ends the level through GameManager instead of opening the finish panel directly.
    if (GameManager* game = need(GameManager::Instance, "GameManager")) game->GameFinish();
}

}  // namespace game
