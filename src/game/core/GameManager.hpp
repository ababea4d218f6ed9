#pragma once
// The hub of one level: its state, its character, the checkpoint, the points, the layer masks that
// tell ground, enemies and the player apart, and the continue price. It starts the level, ends it
// in success or failure, runs the continue-after-death road and raises the highest unlocked level,
// announcing each moment to every IListener on an active object.
#include <string>
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/GameState.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class IListener;
class MenuManager;
class Player;
class SoundManager;

class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> Instance;

    engine::LayerMask playerLayer;
    engine::LayerMask enemyLayer;
    engine::LayerMask groundLayer;
    bool playGameMusic = true;
    // One clip per block of ten levels.
    std::vector<engine::AudioClipRef> backgroundMusics;
    int continueCoinCost = 100;
    engine::Ref<engine::SceneObject> FloatingText;
    engine::Ref<MenuManager> menuManager;
    engine::Vec2 currentCheckpoint;
    bool hasKey = false;
    engine::Ref<SoundManager> soundManager;
    bool hideGUI = false;
    int savePointCheckPoint = 0;

    GameManager() = default;
    // A copy carries the tuning, never the level's live state.
    GameManager(const GameManager& other);

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    GameState State() const { return state_; }
    void State(GameState state) { state_ = state; }
    // The level's character; null when the scene has none.
    game::Player* Player() const;
    void Player(game::Player* player);
    int Point() const { return point_; }
    void Point(int point) { point_ = point; }
    int MissionStarCollected() const { return missionStarCollected_; }
    void MissionStarCollected(int stars) { missionStarCollected_ = stars; }
    bool isWatchingAd() const { return isWatchingAd_; }
    void isWatchingAd(bool watching) { isWatchingAd_ = watching; }
    bool isHasKey() const { return hasKey; }
    void isHasKey(bool has);

    // State Playing, IPlay, the level's music.
    void StartGame();
    // The character died; `forceGameOver` skips the continue offer.
    void GameOver(bool forceGameOver);
    // Respawn at the checkpoint and resume 1.5 s later.
    void Continue();
    // The level is completed; the finish panel follows after `delay` seconds.
    void GameFinish(int delay = 0);
    // The finish itself (normally the scheduled "FinishGame").
    void FinishGame();
    void UnlockLevel();
    void ResetLevel();
    bool canBeSave() const;
    void AddPoint(int addpoint);
    void AddBullet(int addbullet);
    void SaveCheckPoint(engine::Vec2 newCheckpoint);
    // A checkpoint marker was reached: the ground point straight below it (ray of 100 on
    // groundLayer) becomes the checkpoint, or the marker's own position over a pit.
    void PlaceCheckPoint(engine::Vec2 marker);
    void ResetCheckPoint();
    void ShowFloatingText(const std::string& text, engine::Vec2 positon, engine::Color color);

    // Calls `event` on every listener of the active objects, in the engine's order, now.
    void Broadcast(void (IListener::*event)());

private:
    void GameOverCo(bool forceGameOver);
    engine::Routine ContinueCo();
    void ChoosePickedCharacter();
    void DeveloperShortcuts();
    // After a continue: a death reported while waiting (no health, or below the level) counts now.
    bool PlayerIsLost() const;

    GameState state_ = GameState::Menu;
    engine::Ref<game::Player> player_;
    int point_ = 0;
    int missionStarCollected_ = 0;
    bool isWatchingAd_ = false;
};

}  // namespace game
