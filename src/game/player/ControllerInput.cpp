/*
 * Passes button operations on to the level's Player and replays held movement from Update. A move
 * operation acts at once and raises a held flag, which lasts until StopMove or a re-enable during
 * play clears it. Operations that start an action, Dogge aside, first check that the game is in
 * the Playing state. The Player is found once in Start and read through its handle at each use, so
 * a missing one is skipped.
 */
#include "game/player/ControllerInput.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/KeyBindings.hpp"
#include "game/core/LevelMapType.hpp"
#include "game/player/Player.hpp"
#include "game/ui/MenuManager.hpp"

namespace game {

DUSK_COMPONENT(ControllerInput);

namespace {

// An empty handle is skipped, so a scene may leave out a button or a layout.
void show(const ControllerInput::Object& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void ControllerInput::Describe(engine::TypeBuilder& b) {
    b.field("rangeAttack", &ControllerInput::rangeAttack)
        .field("powerAttack", &ControllerInput::powerAttack)
        .field("powerAmount", &ControllerInput::powerAmount)
        .field("PLATFORM", &ControllerInput::PLATFORM)
        .field("RUNNER", &ControllerInput::RUNNER)
        .field("btnJump", &ControllerInput::btnJump)
        .field("btnMelee", &ControllerInput::btnMelee)
        .field("btnRange", &ControllerInput::btnRange)
        .field("btnDash", &ControllerInput::btnDash)
        .op("MoveLeft", &ControllerInput::MoveLeft)
        .op("MoveRight", &ControllerInput::MoveRight)
        .op("StopMove", &ControllerInput::StopMove)
        .op("FallDown", &ControllerInput::FallDown)
        .op("Jump", &ControllerInput::Jump)
        .op("JumpOff", &ControllerInput::JumpOff)
        .op("MeleeAttack", &ControllerInput::MeleeAttack)
        .op("RangeAttack", &ControllerInput::RangeAttack)
        .op("NoHoldingNormalBullet", &ControllerInput::NoHoldingNormalBullet)
        .op("Dogge", &ControllerInput::Dogge)
        .op("TurnJump", &ControllerInput::TurnJump)
        .op("TurnMelee", &ControllerInput::TurnMelee)
        .op("TurnRange", &ControllerInput::TurnRange)
        .op("TurnDash", &ControllerInput::TurnDash);
}

// No GameManager counts as not playing, so the operations that check this do nothing without one.
bool ControllerInput::playing() {
    const GameManager* level = GameManager::Instance.get();
    return level && level->State() == GameState::Playing;
}

// The last hub to wake takes over Instance.
void ControllerInput::Awake() { Instance = this; }

void ControllerInput::OnEnable() {
    // A layout that comes back never leaves the character running.
    if (!playing()) return;
    if (game::Player* p = Player.get()) p->StopMove();
    isMovingLeft = isMovingRight = false;
}

void ControllerInput::Start() {
    Player = engine().FindObjectOfType<game::Player>();
    if (!Player) engine::Log::error("There are no Player character on scene");
    // Without a LevelMapType the level is treated as a platform one, so one layout is shown and
    // the other hidden in either case.
    const LevelMapType* level = LevelMapType::Instance.get();
    bool runner = level && level->controllerType == LevelMapType::CONTROLLER::RUNNER;
    show(PLATFORM, !runner);
    show(RUNNER, runner);
}

void ControllerInput::Update() {
    if (engine::Text* amount = powerAmount.get()) {
        std::string count = std::to_string(GlobalValue::powerBullet());
        // Compared first, so the text is assigned when the count changes and not on each frame.
        if (amount->text != count) amount->text = std::move(count);
    }
    const engine::Input& in = engine::Input::of(engine());
    const KeyBindings* keys = KeyBindings::current();
    // Read in whatever state the game is, unlike movement. A key set to None counts as unbound and
    // is not queried.
    if (keys && keys->keyPause != engine::Key::None && in.getKeyDown(keys->keyPause))
        if (MenuManager* menu = need(MenuManager::Instance, "MenuManager")) menu->Pause();

    // Right is replayed when both flags are set, since neither move operation clears the other's
    // flag. Leaving the Playing state only suspends the replay: the flags stay, and movement
    // resumes with play unless StopMove came in between.
    if (isMovingRight) {
        if (playing())
            if (game::Player* p = Player.get()) p->MoveRight();
    } else if (isMovingLeft) {
        if (playing())
            if (game::Player* p = Player.get()) p->MoveLeft();
    }

    // Control is tested as held and R as just pressed, so keeping both down asks for one restart.
    if (in.getKey(engine::Key::LeftControl) && in.getKeyDown(engine::Key::R))
        if (MenuManager* menu = need(MenuManager::Instance, "MenuManager")) menu->RestartGame();
}

void ControllerInput::MoveLeft() {
    if (!playing()) return;
    // Called here as well as from Update, so even a tap released before the next Update reaches
    // the Player.
    if (game::Player* p = Player.get()) p->MoveLeft();
    isMovingLeft = true;
}

void ControllerInput::MoveRight() {
    if (!playing()) return;
    if (game::Player* p = Player.get()) p->MoveRight();
    isMovingRight = true;
}

void ControllerInput::StopMove() {
    if (game::Player* p = Player.get()) p->StopMove();
    isMovingLeft = isMovingRight = false;
}

void ControllerInput::FallDown() {
    if (!playing()) return;
    if (game::Player* p = Player.get()) p->FallDown();
}

void ControllerInput::Jump() {
    if (!playing()) return;
    if (game::Player* p = Player.get()) p->Jump();
}

void ControllerInput::JumpOff() {
    if (!playing()) return;
    if (game::Player* p = Player.get()) p->JumpOff();
}

void ControllerInput::MeleeAttack() {
    if (!playing()) return;
    if (game::Player* p = Player.get()) p->MeleeAttack();
}

void ControllerInput::RangeAttack(bool power) {
    if (!playing()) return;
    game::Player* p = Player.get();
    if (!p) return;
    // Raised before the attack, so the flag is already set while RangeAttack runs. A power shot
    // leaves it as it was.
    if (!power) p->isHoldNormalBullet = true;
    p->RangeAttack(power);
}

void ControllerInput::NoHoldingNormalBullet() {
    // No state check: a button let go after play has stopped must still end the hold, or the flag
    // would stay set.
    if (game::Player* p = Player.get()) p->isHoldNormalBullet = false;
}

void ControllerInput::Dogge() {
    // Takes the Player from the GameManager rather than the handle filled in Start, and leaves the
    // game state unchecked, so this works even before Start has run.
    if (const GameManager* level = GameManager::Instance.get())
        if (game::Player* p = level->Player()) p->Dogge(false);
}

void ControllerInput::TurnJump(bool isOn) { show(btnJump, isOn); }
void ControllerInput::TurnMelee(bool isOn) { show(btnMelee, isOn); }
void ControllerInput::TurnRange(bool isOn) { show(btnRange, isOn); }
void ControllerInput::TurnDash(bool isOn) { show(btnDash, isOn); }

}  // namespace game
