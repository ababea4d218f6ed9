/*
 * Runs a level as a state machine: Menu, Playing, Waiting while a continue is offered, then Dead
 * or Finish. Awake settles which character plays, and Start takes its position as the first
 * checkpoint. Deaths enter through GameOver and success through GameFinish; both refuse once the
 * level is Dead or Finish, so between them the first ending stands. Continue leads from Waiting
 * back to Playing after a delay. Menu, sound and ads are reached through their Instance references
 * and skipped when absent.
 */
#include "game/core/GameManager.hpp"

#include <algorithm>
#include <climits>

#include "engine/content/ProjectSettings.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/PieceCall.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/IListener.hpp"
#include "game/core/LevelLimits.hpp"
#include "game/player/ControllerInput.hpp"
#include "game/player/Player.hpp"
#include "game/ui/CharacterHolder.hpp"
#include "game/ui/FloatingText.hpp"
#include "game/ui/KeyUI.hpp"
#include "game/ui/MenuManager.hpp"

namespace game {

DUSK_COMPONENT(GameManager);

namespace {

constexpr float kCheckpointRay = 100;
// Seconds between the respawn and the return to Playing.
constexpr float kContinueDelay = 1.5f;

// A movement button held at the death must not keep the character running after a continue.
void stopHeldMoves() {
    if (ControllerInput* controls = need(ControllerInput::Instance, "ControllerInput")) controls->StopMove();
}

// Unlike the calls through need(), a missing SoundManager is passed over here without a warning.
void pauseMusic(bool pause) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PauseMusic(pause);
}

void setShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (engine::SceneObject* p = panel.get()) p->SetActive(shown);
}

}  // namespace

// Members left out of this list start from their in-class defaults, so a copy begins in Menu with
// no player and no points. A new tuning field must be added here as well, or copies lose its
// value.
GameManager::GameManager(const GameManager& other)
    : engine::Component(other),
      playerLayer(other.playerLayer),
      enemyLayer(other.enemyLayer),
      groundLayer(other.groundLayer),
      playGameMusic(other.playGameMusic),
      backgroundMusics(other.backgroundMusics),
      continueCoinCost(other.continueCoinCost),
      FloatingText(other.FloatingText),
      hideGUI(other.hideGUI),
      savePointCheckPoint(other.savePointCheckPoint) {}

// GameFinish passes the string "FinishGame" to Invoke, so keep that op's name and the string there
// in step.
void GameManager::Describe(engine::TypeBuilder& b) {
    b.field("playerLayer", &GameManager::playerLayer)
        .field("enemyLayer", &GameManager::enemyLayer)
        .field("groundLayer", &GameManager::groundLayer)
        .field("playGameMusic", &GameManager::playGameMusic)
        .field("backgroundMusics", &GameManager::backgroundMusics)
        .field("continueCoinCost", &GameManager::continueCoinCost)
        .field("FloatingText", &GameManager::FloatingText)
        .field("hideGUI", &GameManager::hideGUI)
        .field("savePointCheckPoint", &GameManager::savePointCheckPoint)
        .op("StartGame", &GameManager::StartGame)
        .op("GameOver", &GameManager::GameOver)
        .op("Continue", &GameManager::Continue)
        .op("GameFinish", &GameManager::GameFinish)
        .op("FinishGame", &GameManager::FinishGame)
        .op("UnlockLevel", &GameManager::UnlockLevel)
        .op("ResetLevel", &GameManager::ResetLevel)
        .op("AddPoint", &GameManager::AddPoint)
        .op("AddBullet", &GameManager::AddBullet)
        .op("ResetCheckPoint", &GameManager::ResetCheckPoint);
}

game::Player* GameManager::Player() const { return player_.get(); }
void GameManager::Player(game::Player* player) { player_ = player; }

// The placed player has to be found first, because the swap takes its position, rotation and
// parent from it.
void GameManager::Awake() {
    Instance = this;
    state_ = GameState::Menu;
    player_ = engine().FindObjectOfType<game::Player>();
    if (!player_) engine::Log::error("GameManager: there is no Player in the scene");
    ChoosePickedCharacter();
}

// Replaces the level's placed character with a clone of the one picked in the CharacterHolder.
// With no holder, no pick or no placed player, nothing changes.
void GameManager::ChoosePickedCharacter() {
    const CharacterHolder* holder = CharacterHolder::Instance.get();
    const engine::SceneObject* picked = holder ? holder->CharacterPicked.get() : nullptr;
    game::Player* placed = player_.get();
    if (!picked || !placed) return;
    engine::SceneObject& old = placed->sceneObject();
    engine::SceneObject& chosen = engine().Instantiate(*picked, old.transform().position(), old.transform().rotation(),
                                                       old.transform().parent());
    auto* player = chosen.GetComponent<game::Player>();
    // The clone is checked before the placed character is destroyed, so a bad pick costs only the
    // clone and player_ still points at a playable one.
    if (!player) {
        engine::Log::error("GameManager: the chosen character \"" + picked->name + "\" has no Player; the level's own plays");
        engine().Destroy(&chosen);
        return;
    }
    engine().Destroy(&old);
    player_ = player;
}

void GameManager::Start() {
    menuManager = engine().FindObjectOfType<MenuManager>();
    // The starting position serves as the checkpoint until a marker is reached, so an early death
    // has somewhere to respawn.
    if (const game::Player* player = player_.get()) currentCheckpoint = player->transform().position().xy();
    soundManager = engine().FindObjectOfType<SoundManager>();
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->beginSoundInMainMenu);
}

void GameManager::Update() { DeveloperShortcuts(); }

// The argument is a pointer to an IListener method, so one loop serves each kind of event.
void GameManager::Broadcast(void (IListener::*event)()) {
    // A listener may remove or deactivate another one, which is then skipped.
    engine().forEachObjectOfType<IListener>([event](IListener& listener) { (listener.*event)(); });
}

// The state changes before the broadcast, so a listener that reads State() inside IPlay already
// sees Playing.
void GameManager::StartGame() {
    state_ = GameState::Playing;
    Broadcast(&IListener::IPlay);
    if (SoundManager* sound = need(SoundManager::Instance, "SoundManager")) {
        if (playGameMusic) {
            if (backgroundMusics.empty()) {
                warnOnce("GameManager: playGameMusic is set but backgroundMusics is empty");
            } else {
                // Ten levels per clip; a level started directly (-1) takes the first.
                int block = std::max(GlobalValue::levelPlaying / 10, 0);
                // Level 25 gives block 2; with two clips the index is held at 1, so levels past
                // the end of the list keep the last clip.
                sound->musicsGame = backgroundMusics[std::min<size_t>(block, backgroundMusics.size() - 1)];
            }
        }
        // Called whatever playGameMusic says: the flag decides only whether musicsGame is replaced
        // first.
        SoundManager::PlayGameMusic();
    }
}

// Having exactly the price is enough. This only compares; no coins are taken.
bool GameManager::canBeSave() const { return GlobalValue::SavedCoins() >= continueCoinCost; }

void GameManager::GameOver(bool forceGameOver) { GameOverCo(forceGameOver); }

// An affordable, unforced death moves to Waiting and opens the offer; otherwise the level goes to
// Dead. A forced call during Waiting skips the offer and ends the level.
void GameManager::GameOverCo(bool forceGameOver) {
    // A finished level stays finished: a fall after the flag is no game over.
    if (state_ == GameState::Dead || state_ == GameState::Finish) return;
    // A call during Waiting belongs to a death already counted, so the attempt counter and the ad
    // are not triggered twice for it.
    if (state_ != GameState::Waiting) {
        GlobalValue::Attempt(engine::math::saturatingAdd(GlobalValue::Attempt(), 1));
        if (AdsControl* ads = need(AdsControl::Instance, "AdsControl")) ads->showInterstitialMediation(true);
    }
    if (!forceGameOver && canBeSave()) {
        if (state_ == GameState::Waiting) return;  // the offer is already open
        // Set before Kill, so an unforced GameOver raised while the player is being killed meets
        // Waiting and returns above as long as the coins still suffice.
        state_ = GameState::Waiting;
        if (game::Player* player = player_.get()) player->Kill();
        stopHeldMoves();
        MenuManager* menu = need(MenuManager::Instance, "MenuManager");
        if (menu) setShown(menu->GUI, false);
        pauseMusic(true);
        if (menu) menu->OpenSaveMe(true);
        return;
    }
    // Listeners hear of the game over while State() still holds its earlier value; Dead is set
    // afterwards. StartGame and GameFinish do it the other way round.
    Broadcast(&IListener::IGameOver);
    stopHeldMoves();
    state_ = GameState::Dead;
    if (MenuManager* menu = need(MenuManager::Instance, "MenuManager")) menu->GameOver();
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->soundGameover, 0.5f);
    pauseMusic(true);
}

void GameManager::Continue() { StartRoutine(ContinueCo()); }

// The player is moved to the checkpoint at once, but the state stays Waiting for the whole delay.
// Unforced deaths in that time are therefore ignored while the coins suffice, which is why the end
// of the routine looks at the player again. No coins are charged here.
engine::Routine GameManager::ContinueCo() {
    Broadcast(&IListener::IOnRespawn);
    if (MenuManager* menu = need(MenuManager::Instance, "MenuManager")) menu->OpenSaveMe(false);
    if (game::Player* player = player_.get()) player->RespawnAt(currentCheckpoint);
    co_await engine::WaitSeconds{kContinueDelay};
    // Only a level still waiting resumes: a finish or a game over in the meantime stands.
    if (state_ != GameState::Waiting) co_return;
    state_ = GameState::Playing;
    if (!hideGUI)
        if (MenuManager* menu = need(MenuManager::Instance, "MenuManager")) setShown(menu->GUI, true);
    pauseMusic(false);
    // The state is Playing again, so this counts as a fresh death: attempts rise by one and the
    // offer can open anew.
    if (PlayerIsLost()) GameOver(false);
}

// With no player nothing is lost, and without LevelLimits only health counts. If _min.y is -5, a
// player at -6 is lost and one at exactly -5 is not.
bool GameManager::PlayerIsLost() const {
    const game::Player* player = player_.get();
    if (!player) return false;
    if (player->Health <= 0) return true;
    const LevelLimits* limits = LevelLimits::Instance.get();
    return limits && player->transform().position().y < limits->_min.y;
}

void GameManager::GameFinish(int delay) {
    if (state_ == GameState::Finish || state_ == GameState::Dead) return;
    // Finish is set now rather than when the delay ends, so a death in between can no longer turn
    // the success into a game over.
    state_ = GameState::Finish;
    Broadcast(&IListener::ISuccess);
    Invoke("FinishGame", static_cast<float>(delay));
}

// Neither reads nor sets the state and sends no ISuccess; GameFinish has done both by the time the
// scheduled call arrives. The F shortcut comes here directly.
void GameManager::FinishGame() {
    if (game::Player* player = player_.get()) player->GameFinish();
    if (MenuManager* menu = need(MenuManager::Instance, "MenuManager")) menu->Gamefinish();
    pauseMusic(true);
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->soundGamefinish, 0.3f);
}

// Progress moves only when the level played is the highest one: with highest 7, finishing level 7
// gives 8, while replaying level 3 changes nothing.
void GameManager::UnlockLevel() {
    int highest = GlobalValue::LevelHighest();
    if (GlobalValue::levelPlaying == highest) GlobalValue::LevelHighest(engine::math::saturatingAdd(highest, 1));
}

void GameManager::ResetLevel() {
    if (MenuManager* menu = MenuManager::Instance.get()) {
        menu->RestartGame();  // time, click, loading screen and the one load at a time
        return;
    }
    // Without a menu the time scale is restored here, so a pause or slow motion does not carry
    // over into the reloaded scene.
    engine().time.timeScale = 1;
    SoundManager::Click();
    engine::SceneManager::of(engine()).LoadSceneAsync(engine().activeScene().name());
}

// A negative amount takes points away; the sum stops at the limits of int instead of overflowing.
void GameManager::AddPoint(int addpoint) { point_ = engine::math::saturatingAdd(point_, addpoint); }

// With unlimited darts the stored stock is left untouched. When no DefaultValue exists, the stock
// counts as limited and the amount is added.
void GameManager::AddBullet(int addbullet) {
    if (const DefaultValue* defaults = DefaultValue::Instance.get(); defaults && defaults->defaultBulletMax) {
        engine::Log::warning("NO LIMIT BULLET");
        return;
    }
    GlobalValue::Bullets(engine::math::saturatingAdd(GlobalValue::Bullets(), addbullet));
}

void GameManager::SaveCheckPoint(engine::Vec2 newCheckpoint) { currentCheckpoint = newCheckpoint; }

void GameManager::PlaceCheckPoint(engine::Vec2 marker) {
    // A marker at (3, 5) above ground whose surface is at y = 1 stores (3, 1), so the respawn
    // point lies on the ground and not at the marker's height.
    auto hit = engine::PhysicsWorld::of(engine()).raycast(marker, {0, -1}, kCheckpointRay, groundLayer);
    SaveCheckPoint(hit ? hit->point : marker);
}

// A savePointCheckPoint of 0 means there is nothing to restore. Any other value replaces the
// current points and puts the level back to Playing, whatever state it was in.
void GameManager::ResetCheckPoint() {
    if (savePointCheckPoint == 0) return;
    state_ = GameState::Playing;
    point_ = savePointCheckPoint;
}

void GameManager::isHasKey(bool has) {
    // The flag is set even on a level without the key icon.
    if (KeyUI* icon = need(KeyUI::Instance, "KeyUI")) {
        if (has) icon->Get();
        else icon->Used();
    }
    hasKey = has;
}

// Template and menu are both checked before cloning, so a missing one leaves no stray object
// behind. The clone becomes a child of the menu's object.
void GameManager::ShowFloatingText(const std::string& text, engine::Vec2 positon, engine::Color color) {
    const engine::SceneObject* source = FloatingText.get();
    if (!source) {
        warnOnce("Need place FloatingText to GameManage object");
        return;
    }
    MenuManager* menu = need(MenuManager::Instance, "MenuManager");
    if (!menu) return;
    engine::SceneObject& clone = engine().Instantiate(*source, std::nullopt, std::nullopt, &menu->sceneObject());
    if (auto* floating = clone.GetComponentInChildren<game::FloatingText>(true)) floating->SetText(text, color, positon);
}

// Runs each frame from Update. Left Ctrl must be held, while the letter keys react to the press
// itself, so holding one does not repeat its action.
void GameManager::DeveloperShortcuts() {
    const engine::Input& input = engine::Input::of(engine());
    if (!input.getKey(engine::Key::LeftControl)) return;
    engine::SceneManager& scenes = engine::SceneManager::of(engine());
    if (input.getKeyDown(engine::Key::R)) {
        // Erasing goes back to the first scene; a plain reload would be the only load that counts,
        // since the scene loader takes the first request of a frame.
        if (input.getKey(engine::Key::LeftShift)) {
            engine::settings().deleteAll();
            scenes.LoadScene(0);
        } else {
            scenes.LoadScene(engine().activeScene().buildIndex());
        }
    }
    // The lower bound matters for a negative stock: -2000 plus 999 is still below zero, so 0 is
    // stored.
    if (input.getKeyDown(engine::Key::L))
        GlobalValue::SaveLives(std::max(engine::math::saturatingAdd(GlobalValue::SaveLives(), 999), 0));
    if (input.getKeyDown(engine::Key::G))
        GlobalValue::SavedCoins(engine::math::saturatingAdd(GlobalValue::SavedCoins(), 999999));
    if (input.getKeyDown(engine::Key::F)) FinishGame();
    if (input.getKeyDown(engine::Key::U)) {
        // Raises both the world and the level progress before scene 1 is requested, so the new
        // values are already stored when it loads.
        engine::settings().setInt(GlobalValue::WorldReached, INT_MAX);
        GlobalValue::LevelHighest(9999);
        scenes.LoadSceneAsync(1);
        SoundManager::Click();
    }
}

}  // namespace game
