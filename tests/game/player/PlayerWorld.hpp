#pragma once
// A level around one Player: keyboard bindings, the level's limits, the level controller, a camera
// that follows, and the character itself (a 0.6 x 1 box with its pivot at the bottom, a kinematic
// body for trigger contacts, wall probes and an animator whose states mirror its triggers).
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Body.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/core/DefaultValueKeyboard.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelLimits.hpp"
#include "game/player/Player.hpp"
#include "game/player/MoverWorld.hpp"
#include "engine/anim/AnimTestAssets.hpp"

namespace playertest {

using engine::Key;

class PlayerWorld : public MoverWorld {
public:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kWidth = 0.6f;

    PlayerWorld() {
        engine::installSettings(engine::SettingsStore::openMemory());
        game::GlobalValue::SavedCoins(0);  // no continue offer: a death is a game over
    }

    // Builds the level around a character standing with its feet at `foot`. Fields may be tuned
    // before the first frame (start()).
    game::Player& spawn(Vec2 foot, Vec2 limitsMin = {-100, -20}, Vec2 limitsMax = {100, 100}) {
        engine.beginBatch();
        auto* keys = engine.createObject("Keys").AddComponent<game::DefaultValueKeyboard>();
        keys->keyMoveLeft = Key::A;
        keys->keyMoveRight = Key::D;
        keys->keyMoveDown = Key::S;
        keys->keyJump = Key::Space;

        auto* limits = engine.createObject("Level").AddComponent<game::LevelLimits>();
        limits->_min = limitsMin;
        limits->_max = limitsMax;

        SceneObject& o = placed("Player", foot, "Player", "Player");
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->setSize({kWidth, 1});
        box->setOffset({0, 0.5f});
        engine::Body* body = o.AddComponent<engine::Body>();
        body->bodyType = engine::BodyType::Kinematic;
        auto* mover = o.AddComponent<game::Controller2D>();
        mover->collisionMask = engine::ProjectSettings::active().mask({"Ground", "Platform"});
        o.AddComponent<engine::Animator>()->controller = testsupport::AnimTestAssets::controller(kController);
        SceneObject& up = engine.createObject("CheckWallUp", &o);
        up.transform().setLocalPosition({0, 0.8f, 0});
        SceneObject& down = engine.createObject("CheckWallDown", &o);
        down.transform().setLocalPosition({0, 0.2f, 0});
        SceneObject& centre = engine.createObject("CenterPoint", &o);
        centre.transform().setLocalPosition({0, 0.5f, 0});

        auto* player = o.AddComponent<game::Player>();
        player->checkWallUp = &up;
        player->checkWallDown = &down;
        player->centerPoint = &centre;
        player->wallLayer = engine::ProjectSettings::active().mask({"Ground"});
        player->allowSlideWall = true;
        player->wallJumpClimb = {7.5f, 16};
        player->wallJumpOff = {8.5f, 7};
        player->wallLeap = {18, 17};
        player->maxHealth = 3;

        engine.createObject("GameManager").AddComponent<game::GameManager>()->groundLayer =
            engine::ProjectSettings::active().mask({"Ground", "Platform"});
        SceneObject& camera = engine.createObject("Camera");
        camera.AddComponent<engine::Camera>();
        auto* follow = camera.AddComponent<game::CameraFollow>();
        follow->focusAreaSize = {1, 2};
        engine.endBatch();
        return *player;
    }

    // First frames (start-up, landing), then the level starts: the character takes control.
    void start() {
        frames(2);
        if (auto* level = game::GameManager::Instance.get()) level->StartGame();
    }

    void press(Key key) { engine::Input::of(engine).queueKey(key, true, engine::Input::Source::Script); }
    void release(Key key) { engine::Input::of(engine).queueKey(key, false, engine::Input::Source::Script); }
    // Down and up within one frame: pressed and released in the same frame.
    void tap(Key key) {
        press(key);
        release(key);
    }

    static float footY(const game::Player& p) { return p.transform().position().y; }
    static const std::string& animState(const game::Player& p) { return p.anim->currentStateName(); }

    // Parameters of the character's controller; each trigger leads to a state of its name.
    static constexpr const char* kController = R"({
        "parameters": {"speed": "float", "height_speed": "float", "isGrounded": "bool", "isWall": "bool",
                       "doubleJump": "trigger", "sitDown": "trigger", "reset": "trigger", "dead": "trigger",
                       "finish": "trigger", "hurt": "trigger"},
        "clips": {"still": {"length": 1, "loop": true}},
        "states": {"Idle": {"clip": "still"}, "DoubleJump": {"clip": "still"}, "SitDown": {"clip": "still"},
                   "Dead": {"clip": "still"}, "Finish": {"clip": "still"}, "Hurt": {"clip": "still"}},
        "defaultState": "Idle",
        "transitions": [
            {"from": "any", "to": "DoubleJump", "conditions": [{"param": "doubleJump"}], "reset": true},
            {"from": "any", "to": "SitDown", "conditions": [{"param": "sitDown"}], "reset": true},
            {"from": "any", "to": "Dead", "conditions": [{"param": "dead"}], "reset": true},
            {"from": "any", "to": "Finish", "conditions": [{"param": "finish"}], "reset": true},
            {"from": "any", "to": "Hurt", "conditions": [{"param": "hurt"}], "reset": true},
            {"from": "any", "to": "Idle", "conditions": [{"param": "reset"}], "reset": true}
        ]
    })";
};

}  // namespace playertest
