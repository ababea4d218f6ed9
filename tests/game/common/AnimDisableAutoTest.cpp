/*
 * Checks that an effect object switches itself off once its named clip has run, and that every
 * activation draws a new scale. Two of the tests set the object up inactive and fill in the
 * component's fields before showing it, so the first enable already sees them. Time passes in
 * frames, counted as 60 to a second.
 */
#include "game/common/AnimDisableAuto.hpp"

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

class AnimDisableAutoTest : public testsupport::EngineTest {
protected:
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    testsupport::TempAssetRoot assets;
};

TEST_F(AnimDisableAutoTest, DeactivatesWhenItsClipEndsAndAgainAfterEachEnable) {
    assets.write("Animations/PoolBurst.json",
                 R"({"clips": {"burst": {"length": 0.5}}, "states": {"Burst": {"clip": "burst"}}, "defaultState": "Burst"})");
    engine::SceneObject& fx = object("Burst");
    fx.SetActive(false);
    fx.AddComponent<engine::Animator>()->controller = engine::AnimatorControllerRef::load("PoolBurst");
    fx.AddComponent<AnimDisableAuto>()->clipName = "burst";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        fx.SetActive(true);
        // 27 frames fall short of the 30 a 0.5 s clip takes, and the next 6 go past them. The
        // second round fails if an enable doesn't start the wait again.
        seconds(0.45f);
        EXPECT_TRUE(fx.activeSelf());
        seconds(0.1f);
        EXPECT_FALSE(fx.activeSelf());
    }
}

TEST_F(AnimDisableAutoTest, AnUnknownClipEndsTheEffectOnTheNextFrame) {
    engine::SceneObject& fx = object("Burst");
    fx.AddComponent<AnimDisableAuto>()->clipName = "nothing";
    EXPECT_TRUE(fx.activeSelf());
    frames(1);
    EXPECT_FALSE(fx.activeSelf());
}

TEST_F(AnimDisableAutoTest, EachEnableDrawsAScaleInRangeAndKeepsTheDepthScale) {
    engine::SceneObject& fx = object("Dust");
    fx.SetActive(false);
    // An x of 2 lies outside the range 0.5 to 1, so a scale that was not drawn at all fails too.
    fx.transform().setLocalScale({2, 2, 3});
    auto* effect = fx.AddComponent<AnimDisableAuto>();
    effect->minScale = {0.5f, 1.5f};
    effect->maxScale = {1, 2};
    for (int i = 0; i < 20; ++i) {
        fx.SetActive(true);
        engine::Vec3 s = fx.transform().localScale();
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 1.0f);
        EXPECT_GE(s.y, 1.5f);
        EXPECT_LE(s.y, 2.0f);
        EXPECT_EQ(s.z, 3.0f) << "the depth of the scale it was made with";
        fx.SetActive(false);
    }
}

}  // namespace
}  // namespace game
