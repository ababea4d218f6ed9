#pragma once
// The level's input hub. The on-screen buttons are bound to its operations, which forward to the
// level's Player only while the level is being played. It shows the button layout of the level's
// kind (platform or runner), lets tutorial signs hide single buttons, shows the power-dart count,
// and reads the pause and restart keys.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/IListener.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Player;

class ControllerInput : public engine::Component, public IListener {
public:
    using Object = engine::Ref<engine::SceneObject>;

    static inline engine::Ref<ControllerInput> Instance;

    Object rangeAttack, powerAttack;  // the dart and power-dart buttons
    engine::Ref<engine::Text> powerAmount;
    Object PLATFORM;  // button layout of platform levels
    Object RUNNER;    // button layout of runner levels
    engine::Ref<game::Player> Player;
    Object btnJump, btnMelee, btnRange, btnDash;  // buttons tutorial signs can hide
    bool isMovingLeft = false;
    bool isMovingRight = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    // Button operations; all but NoHoldingNormalBullet, Dogge and StopMove act only while Playing.
    void MoveLeft();
    void MoveRight();
    // Also clears the held movement outside play, so a death never leaves the character running on.
    void StopMove();
    void FallDown();
    void Jump();
    void JumpOff();
    void MeleeAttack();
    void RangeAttack(bool power);
    void NoHoldingNormalBullet();
    void Dogge();
    void TurnJump(bool isOn);
    void TurnMelee(bool isOn);
    void TurnRange(bool isOn);
    void TurnDash(bool isOn);

private:
    static bool playing();
};

}  // namespace game
