// The runner's animator controller (Animations/Player.json) against the parameters the Player
// component writes: each moment of play shows its own state and sprite sequence.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/EngineTest.hpp"

namespace {

using engine::Animator;

// Test fixture holding one object with a sprite renderer and an animator, on which both tests run.
// A fresh fixture is built for each test, so animator state carries over between the steps of one
// test but not between tests.
class PlayerAnimationTest : public testsupport::EngineTest {
protected:
    PlayerAnimationTest() {
        engine::SceneObject& runner = object("Runner");
        sprite = runner.AddComponent<engine::SpriteRenderer>();
        anim = runner.AddComponent<Animator>();
        anim->controller = engine::AnimatorControllerRef::load("Player");
    }
    // Non-owning pointers to components of the object made through the fixture's engine; do not
    // delete them.
    engine::SpriteRenderer* sprite = nullptr;
    Animator* anim = nullptr;
};

TEST_F(PlayerAnimationTest, EachMomentOfPlayShowsItsState) {
    // Stops here if the controller did not load, since the steps below would then all fail for
    // that one reason.
    ASSERT_TRUE(anim->controller);
    // One step of the script: change the parameters, run for the given time, then compare the
    // state and the sprite sequence.
    struct Step {
        const char* moment;
        std::function<void(Animator&)> set;
        float seconds;
        const char* state;
        const char* sequence;
    };
    // The order matters, because all rows drive the same animator and a parameter keeps its value
    // until a later row changes it. The speed of 3 set in "running" lasts until "landed still"
    // sets it to 0, and "respawned" must undo the speed and isGrounded values left by the row
    // before it. The stun takes two rows: 0.5 s is still inside the 1 s clip, and 0.6 s more makes
    // 1.1 s, just past its end.
    const Step steps[] = {
        {"standing", [](Animator&) {}, 0.1f, "Idle", "idle"},
        {"running", [](Animator& a) { a.SetFloat("speed", 3); }, 0.1f, "Run", "run"},
        {"taking off", [](Animator& a) { a.SetBool("isGrounded", false); a.SetFloat("height_speed", 15); }, 0.1f, "Jump", "jump"},
        {"past the top", [](Animator& a) { a.SetFloat("height_speed", -4); }, 0.1f, "Fall", "fall"},
        {"air jump", [](Animator& a) { a.SetTrigger("doubleJump"); }, 0.05f, "DoubleJump", "doubleJump"},
        {"the somersault ends in a fall", [](Animator&) {}, 0.3f, "Fall", "fall"},
        {"against a wall", [](Animator& a) { a.SetBool("isWall", true); }, 0.1f, "WallSlide", "wallSlide"},
        {"jumped off the wall", [](Animator& a) { a.SetBool("isWall", false); a.SetFloat("height_speed", 7); }, 0.1f, "Jump", "jump"},
        {"landed still", [](Animator& a) { a.SetBool("isGrounded", true); a.SetFloat("height_speed", 0); a.SetFloat("speed", 0); }, 0.1f, "Idle", "idle"},
        {"walked off a ledge", [](Animator& a) { a.SetBool("isGrounded", false); a.SetFloat("height_speed", -3); }, 0.1f, "Fall", "fall"},
        {"a hard landing stuns", [](Animator& a) { a.SetBool("isGrounded", true); a.SetFloat("height_speed", 0); a.SetTrigger("sitDown"); }, 0.5f, "SitDown", "sitDown"},
        {"for as long as the stun lasts", [](Animator&) {}, 0.6f, "Idle", "idle"},
        {"hit", [](Animator& a) { a.SetTrigger("hurt"); }, 0.05f, "Hurt", "hurt"},
        {"the flinch passes", [](Animator&) {}, 0.5f, "Idle", "idle"},
        {"dead", [](Animator& a) { a.SetTrigger("dead"); }, 0.1f, "Dead", "dead"},
        {"stays dead whatever moves", [](Animator& a) { a.SetFloat("speed", 3); a.SetBool("isGrounded", false); }, 0.5f, "Dead", "dead"},
        {"respawned", [](Animator& a) { a.SetFloat("speed", 0); a.SetBool("isGrounded", true); a.SetTrigger("reset"); }, 0.1f, "Idle", "idle"},
        {"the level is won", [](Animator& a) { a.SetTrigger("finish"); }, 0.1f, "Finish", "finish"},
        {"and the pose holds", [](Animator& a) { a.SetFloat("speed", 3); }, 1.0f, "Finish", "finish"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.moment);
        s.set(*anim);
        // Adding 0.5 rounds to the nearest whole frame, so a product a hair under a whole number
        // does not lose one: 0.1 s gives 6 frames and 0.05 s gives 3.
        frames(static_cast<int>(s.seconds * 60 + 0.5f));
        EXPECT_EQ(anim->currentStateName(), s.state);
        // With no sprite the text is empty, which matches no row and so fails the step.
        EXPECT_EQ(sprite->sprite ? sprite->sprite.sequenceName() : "", s.sequence);
    }
}

TEST_F(PlayerAnimationTest, TheStunPoseLastsAsLongAsTheStun) {
    // The Player's fd_timeIdle is 1 s by default.
    EXPECT_NEAR(anim->clipLength("sitDown"), 1.0f, 1e-4);
}

}  // namespace
