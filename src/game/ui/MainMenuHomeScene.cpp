/*
 * Runs the main menu as a set of panels switched on and off. Awake decides whether the
 * game-complete panel opens; StartCo then closes the others, plays the menu music and a one-time
 * intro, and opens the start menu. The Open and Turn operations switch single panels through show,
 * which also moves the button selection. Update sends the back key to stepBack, which closes the
 * frontmost open panel. LoadScene checks that a scene exists before it hands over to the loading
 * routine.
 */
#include "game/ui/MainMenuHomeScene.hpp"

#include <filesystem>

#include "engine/app/QuitRequest.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FileTree.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/ads/GameMode.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/SceneLoading.hpp"
#include "game/ui/MenuSelect.hpp"
#include "game/ui/NotEnoughCoins.hpp"

namespace game {

DUSK_COMPONENT(MainMenuHomeScene);

namespace {
constexpr int kLastLevel = 30;
constexpr const char* kFinishShownKey = "isFinishGameShown";

// An unset panel counts as closed. A true result also means the reference can be dereferenced,
// which callers rely on.
bool shown(const MainMenuHomeScene::Panel& panel) {
    const engine::SceneObject* p = panel.get();
    return p && p->activeSelf();
}
}  // namespace

void MainMenuHomeScene::Describe(engine::TypeBuilder& b) {
    b.field("StartMenu", &MainMenuHomeScene::StartMenu)
        .field("WorldsChoose", &MainMenuHomeScene::WorldsChoose)
        .field("LoadingScreen", &MainMenuHomeScene::LoadingScreen)
        .field("Shop", &MainMenuHomeScene::Shop)
        .field("Settings", &MainMenuHomeScene::Settings)
        .field("finishGame", &MainMenuHomeScene::finishGame)
        .field("exitPanel", &MainMenuHomeScene::exitPanel)
        .field("AskResetPanel", &MainMenuHomeScene::AskResetPanel)
        .field("rateButton", &MainMenuHomeScene::rateButton)
        .field("soundManager", &MainMenuHomeScene::soundManager)
        .field("attemptTxt", &MainMenuHomeScene::attemptTxt)
        .field("soundImage", &MainMenuHomeScene::soundImage)
        .field("musicImage", &MainMenuHomeScene::musicImage)
        .field("soundImageOn", &MainMenuHomeScene::soundImageOn)
        .field("soundImageOff", &MainMenuHomeScene::soundImageOff)
        .field("musicImageOn", &MainMenuHomeScene::musicImageOn)
        .field("musicImageOff", &MainMenuHomeScene::musicImageOff)
        .field("slider", &MainMenuHomeScene::slider)
        .field("progressText", &MainMenuHomeScene::progressText)
        .field("noticePanel", &MainMenuHomeScene::noticePanel)
        .field("noticeTxt", &MainMenuHomeScene::noticeTxt)
        .op("OpenWorldChoose", &MainMenuHomeScene::OpenWorldChoose)
        .op("OpenStartMenu", &MainMenuHomeScene::OpenStartMenu)
        .op("OpenShop", &MainMenuHomeScene::OpenShop)
        .op("OpenSettings", &MainMenuHomeScene::OpenSettings)
        .op("AskReset", &MainMenuHomeScene::AskReset)
        .op("TurnExitPanel", &MainMenuHomeScene::TurnExitPanel)
        .op("ExitGame", &MainMenuHomeScene::ExitGame)
        .op("Exit", &MainMenuHomeScene::Exit)
        .op("FinishGame", &MainMenuHomeScene::FinishGame)
        .op("TurnSound", &MainMenuHomeScene::TurnSound)
        .op("TurnMusic", &MainMenuHomeScene::TurnMusic)
        .op("OpenStoreLink", &MainMenuHomeScene::OpenStoreLink)
        .op("OpenFacebook", &MainMenuHomeScene::OpenFacebook)
        .op("OpenGooglePlayLink", &MainMenuHomeScene::OpenGooglePlayLink)
        .op("LoadScene", &MainMenuHomeScene::LoadScene)
        .op("ShowNotice", &MainMenuHomeScene::ShowNotice)
        .op("CloseNotice", &MainMenuHomeScene::CloseNotice);
}

void MainMenuHomeScene::Awake() {
    Instance = this;
    soundManager = engine().FindObjectOfType<SoundManager>();
    // True once per saved settings: with a highest level of 30 and no flag the panel opens and the
    // flag becomes 1, so the next visit finds 1 and keeps the panel closed.
    const bool complete = GlobalValue::LevelHighest() >= kLastLevel && engine::settings().getInt(kFinishShownKey, 0) == 0;
    if (complete) engine::settings().setInt(kFinishShownKey, 1);
    if (engine::SceneObject* panel = finishGame.get()) panel->SetActive(complete);
}

void MainMenuHomeScene::Start() { StartRoutine(StartCo()); }

engine::Routine MainMenuHomeScene::StartCo() {
    GlobalValue::WriteFirstRunDefaults();
    // finishGame is missing from this list on purpose, because Awake may just have opened it.
    for (const Panel* panel : {&StartMenu, &WorldsChoose, &LoadingScreen, &Shop, &AskResetPanel, &Settings, &exitPanel, &noticePanel})
        if (engine::SceneObject* p = panel->get()) p->SetActive(false);
    SoundManager* sound = soundManager.get();
    if (sound) SoundManager::PlayMusic(sound->musicsMenu, true);
    if (GlobalValue::isFirstOpenMainMenu) {
        // Cleared before the wait, so coming back to this menu does not play the intro again.
        GlobalValue::isFirstOpenMainMenu = false;
        if (sound) {
            // The menu music is held while the intro plays for its full length; without a clip the
            // wait is zero seconds.
            sound->PauseMusic(true);
            SoundManager::PlaySfx(sound->beginSoundInMainMenu);
            const engine::AudioClip* intro = sound->beginSoundInMainMenu.get();
            co_await engine::WaitSeconds{intro ? intro->length() : 0.0f};
            // Fetched again, because the sound manager may have gone during the wait.
            if ((sound = soundManager.get())) {
                sound->PauseMusic(false);
                SoundManager::ResetMusic();
            }
        }
    }
    SoundManager::PlayGameMusic();
    // The game-complete panel, when it opened, stays in front of the start menu.
    if (engine::SceneObject* start = StartMenu.get()) {
        start->SetActive(true);
        // With the game-complete panel open the selection is left alone; FinishGame(false) moves
        // it to the start menu later.
        if (!shown(finishGame)) SelectFirstButton(*start);
    }
    soundManager = engine().FindObjectOfType<SoundManager>();
    if (engine::Text* attempts = attemptTxt.get()) attempts->text = "ATTEMPTS: " + std::to_string(GlobalValue::Attempt());
    updateSoundIcons();
    SoundManager::ApplySwitches();
}

void MainMenuHomeScene::Update() {
    if (engine::SceneObject* rate = rateButton.get()) {
        const bool open = !GlobalValue::isOpenRateButton();
        // Compared first, so SetActive is called only when the button's state has to change.
        if (rate->activeSelf() != open) rate->SetActive(open);
    }
    // The order of the tests matters, since stepBack acts as well as answers. Back on the settings
    // closes them, shows the start menu and returns true, so the same press does not also open the
    // exit panel. During the intro the start menu is still closed, so that panel cannot open then
    // either.
    if (engine::Input::of(engine()).backDown() && !isLoading() && !stepBack() && shown(StartMenu))
        TurnExitPanel(true);
}

// Closes at most one panel for each press, tested from front to back, and returns whether it
// closed one. A new panel must be added here at its place in that order.
bool MainMenuHomeScene::stepBack() {
    // The notice and the not-enough-coins panel sit over everything else.
    if (shown(noticePanel)) return CloseNotice(), true;
    if (NotEnoughCoins* coins = NotEnoughCoins::Instance.get(); coins && shown(coins->Panel)) return coins->Close(), true;
    // Tested before Settings, which stays open beneath the question; the other way round, back
    // would close the settings under it.
    if (shown(AskResetPanel)) return AskReset(false), true;
    if (shown(exitPanel)) return TurnExitPanel(false), true;
    if (shown(finishGame)) return FinishGame(false), true;
    if (shown(Settings)) return OpenSettings(false), true;
    if (shown(Shop)) return OpenShop(false), true;
    if (shown(WorldsChoose)) return OpenStartMenu(), true;
    return false;
}

// Opening also selects the panel's first button. Closing does not touch the selection, so callers
// that close a panel move it to whatever lies beneath.
void MainMenuHomeScene::show(const Panel& panel, bool shown) {
    engine::SceneObject* p = panel.get();
    if (!p) return;
    p->SetActive(shown);
    if (shown) SelectFirstButton(*p);
}

void MainMenuHomeScene::OpenWorldChoose() {
    if (engine::SceneObject* start = StartMenu.get()) start->SetActive(false);
    show(WorldsChoose, true);
    SoundManager::Click();
    if (const SoundManager* sound = soundManager.get()) SoundManager::PlayMusic(sound->musicWorldChoose, true);
}

void MainMenuHomeScene::OpenStartMenu() {
    if (engine::SceneObject* worlds = WorldsChoose.get()) worlds->SetActive(false);
    show(StartMenu, true);
    SoundManager::Click();
    if (const SoundManager* sound = soundManager.get()) SoundManager::PlayMusic(sound->musicsMenu, true);
}

void MainMenuHomeScene::OpenShop(bool open) {
    // The start menu is hidden only on opening; on closing, the last line shows it again and gives
    // it the selection.
    if (engine::SceneObject* start = StartMenu.get(); start && open) start->SetActive(false);
    show(Shop, open);
    if (!open) show(StartMenu, true);
}

void MainMenuHomeScene::OpenSettings(bool open) {
    if (engine::SceneObject* start = StartMenu.get(); start && open) start->SetActive(false);
    show(Settings, open);
    if (!open) show(StartMenu, true);
}

void MainMenuHomeScene::AskReset(bool open) {
    SoundManager::Click();
    show(AskResetPanel, open);
    // Settings was never hidden, so this mainly returns the selection to it.
    if (!open) show(Settings, true);
}

void MainMenuHomeScene::TurnExitPanel(bool open) {
    SoundManager::Click();
    show(exitPanel, open);
    // The start menu stays active under the exit panel, so only the selection has to go back.
    if (!open && shown(StartMenu)) SelectFirstButton(*StartMenu);
}

// ExitGame and Exit make the same request; both names are registered as operations.
void MainMenuHomeScene::ExitGame() { engine::QuitRequest::request(engine()); }
void MainMenuHomeScene::Exit() { engine::QuitRequest::request(engine()); }

void MainMenuHomeScene::FinishGame(bool open) {
    show(finishGame, open);
    // During the intro the start menu is not open yet; StartCo then selects its button itself, as
    // this panel is closed by that time.
    if (!open && shown(StartMenu)) SelectFirstButton(*StartMenu);
}

void MainMenuHomeScene::TurnSound() {
    SoundManager::TurnSound();
    // Must follow the switch, because the icons are chosen from the current GlobalValue flags.
    updateSoundIcons();
}

void MainMenuHomeScene::TurnMusic() {
    SoundManager::TurnMusic();
    updateSoundIcons();
}

void MainMenuHomeScene::updateSoundIcons() {
    if (engine::Image* icon = soundImage.get()) icon->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
    if (engine::Image* icon = musicImage.get()) icon->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

void MainMenuHomeScene::OpenStoreLink() {
    SoundManager::Click();
    if (GameMode* mode = need(GameMode::Instance, "GameMode")) mode->OpenStoreLink();
    // The panel closes whether or not a GameMode was there to open the store.
    FinishGame(false);
}

void MainMenuHomeScene::OpenFacebook() { SoundManager::Click(); }

void MainMenuHomeScene::OpenGooglePlayLink() {
    // The store page of the other platform: nothing to open here.
    SoundManager::Click();
}

// Covers both a busy scene manager and a switch that is still pending; meanwhile the back key and
// further LoadScene calls are ignored.
bool MainMenuHomeScene::isLoading() const { return engine::SceneManager::of(engine()).busy() || engine().sceneSwitchPending(); }

void MainMenuHomeScene::LoadScene(std::string name) {
    if (isLoading()) return;
    // The scene must be in the project's scene list and also have its file: "Level1" needs
    // Scenes/Level1.json under the asset root.
    const bool known = engine::ProjectSettings::active().sceneIndex(name) >= 0 &&
                       engine::isRegularFile(engine::assetRoot() / "Scenes" / (name + ".json"));
    if (!known) {
        engine::Log::error("MainMenuHomeScene: the scene \"" + name + "\" is not in this build");
        ShowNotice("\"" + name + "\" is not in this build yet");
        return;
    }
    // Reached only for a known scene, so a refused one leaves the world panel open under the
    // notice.
    if (engine::SceneObject* worlds = WorldsChoose.get()) worlds->SetActive(false);
    if (engine::SceneObject* loading = LoadingScreen.get()) loading->SetActive(true);
    StartRoutine(LoadSceneWithProgress(engine(), name, slider, progressText));
}

void MainMenuHomeScene::ShowNotice(std::string text) {
    if (engine::Text* t = noticeTxt.get()) t->text = text;
    show(noticePanel, true);
}

void MainMenuHomeScene::CloseNotice() {
    show(noticePanel, false);
    // The world panel is tried before the start menu, and the first one open gets the selection;
    // with neither open, it is left as it is.
    for (const Panel* panel : {&WorldsChoose, &StartMenu})
        if (shown(*panel)) return SelectFirstButton(**panel);
}

}  // namespace game
