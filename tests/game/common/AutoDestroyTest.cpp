/*
 * Checks the timer that ends an effect object, either by destroying it or by only switching it
 * off. The first test sets the choice and the time while the object is inactive, then activates it
 * to start the count. The second goes through the clone pool, where one object is shown many times
 * and each showing must count from zero.
 */
#include "game/common/AutoDestroy.hpp"

#include <gtest/gtest.h>

#include "game/common/SpawnSystemHelper.hpp"
#include "support/EngineTest.hpp"

namespace game {
namespace {

class AutoDestroyTest : public testsupport::EngineTest {
protected:
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(AutoDestroyTest, DestroysOrOnlyDeactivatesAfterItsTime) {
    for (bool onlyDisactive : {false, true}) {
        SCOPED_TRACE(onlyDisactive ? "deactivates" : "destroys");
        engine::SceneObject& fx = object("Smoke");
        fx.SetActive(false);
        auto* life = fx.AddComponent<AutoDestroy>();
        life->onlyDisactive = onlyDisactive;
        life->destroyAfterTime = 1;
        fx.SetActive(true);
        // The handle turns empty when the object is destroyed, so it can still be asked
        // afterwards, when the plain reference no longer may be used.
        engine::Ref<engine::SceneObject> handle = &fx;
        seconds(0.9f);
        ASSERT_TRUE(handle);
        EXPECT_TRUE(handle->activeSelf());
        seconds(0.2f);
        EXPECT_EQ(static_cast<bool>(handle), onlyDisactive);
        if (handle) {
            EXPECT_FALSE(handle->activeSelf());
        }
    }
}

TEST_F(AutoDestroyTest, APooledCloneGetsAFreshTimerEachTimeItIsTaken) {
    engine::SceneObject& effect = engine.createObject("Hit", nullptr, &engine.templateScene());
    effect.AddComponent<AutoDestroy>()->onlyDisactive = true;
    engine::Ref<engine::SceneObject> fx = &effect;
    auto* pool = object("Pool").AddComponent<SpawnSystemHelper>();
    pool->objectsToPreload = {fx};
    pool->objectsToPreloadTimes = {1};
    frames(1);

    engine::Ref<engine::SceneObject> clone = SpawnSystemHelper::GetNextObject(fx, true);
    seconds(1);
    clone->SetActive(false);  // put back early, as an effect that finished would be
    seconds(1);
    ASSERT_EQ(SpawnSystemHelper::GetNextObject(fx, true), clone);
    // No time was set, so the default applies: the clone must end between 2.9 and 3.1 s after this
    // second take.
    seconds(2.9f);
    EXPECT_TRUE(clone->activeSelf()) << "the first timer would have ended it by now";
    seconds(0.2f);
    EXPECT_FALSE(clone->activeSelf());
    ASSERT_TRUE(clone) << "a pooled effect is only deactivated";
}

}  // namespace
}  // namespace game
