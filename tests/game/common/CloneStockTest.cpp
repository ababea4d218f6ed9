// Clones made per event come from clones made ahead: as many as the level asked for, parked until
// taken, handed out again once they deactivate, and as many for a later level as any level needed.
#include "game/common/CloneStock.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.hpp"
#include "support/EngineTest.hpp"
#include "support/WakeCounter.hpp"

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using testsupport::WakeCounter;

class CloneStockTest : public testsupport::EngineTest {
protected:
    // The prototype lives in the template scene, so clones(), which walks the active scene,
    // doesn't count it although it has the same name.
    Ref<SceneObject> prototype() {
        SceneObject& t = engine.createObject("Spark", nullptr, &engine.templateScene());
        t.AddComponent<WakeCounter>();
        return &t;
    }
    // Lists parked clones and clones in use alike, in the scene's own order. The tests lean on
    // that order: the first parked clone is expected to be the first one taken.
    std::vector<SceneObject*> clones() {
        std::vector<SceneObject*> out;
        for (const auto& o : engine.activeScene().objects())
            if (o->alive() && o->name == "Spark") out.push_back(o.get());
        return out;
    }
    // Works on clones of prototype() alone, since the component is used without a null check.
    static int awakes(SceneObject& o) { return o.GetComponent<WakeCounter>()->awakes; }
    static int enables(SceneObject& o) { return o.GetComponent<WakeCounter>()->enables; }
    CloneStock& stock = CloneStock::of(engine);
};

TEST_F(CloneStockTest, MakesWhatTheLevelWantsAheadAndHandsItOutUntilItRunsDry) {
    const auto spark = prototype();
    stock.want(spark, 2);
    EXPECT_TRUE(clones().empty()) << "made at the start of the next frame, not while the level is built";
    frames(1);
    const std::vector<SceneObject*> parked = clones();
    ASSERT_EQ(parked.size(), 2u);
    for (SceneObject* p : parked) {
        EXPECT_FALSE(p->activeSelf());
        EXPECT_EQ(awakes(*p), 0) << "a parked clone has not woken";
    }

    SceneObject* first = stock.take(spark, {1, 2, 0}, engine::Quat::identity());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, parked[0]);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_EQ(first->transform().position(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(awakes(*first), 1);
    SceneObject* second = stock.take(spark, {}, engine::Quat::identity());
    EXPECT_EQ(second, parked[1]);
    // Dry: one more is made.
    SceneObject* third = stock.take(spark, {}, engine::Quat::identity());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(clones().size(), 3u);

    // A clone that deactivated comes back, woken once; one destroyed is gone.
    first->SetActive(false);
    engine.Destroy(second);
    frames(1);
    // The third clone is still active and the second is destroyed, so the first is the one clone
    // free to be handed out again.
    EXPECT_EQ(stock.take(spark, {}, engine::Quat::identity()), first);
    EXPECT_EQ(awakes(*first), 1);
    EXPECT_EQ(enables(*first), 2);
    EXPECT_EQ(stock.take(Ref<SceneObject>{}, {}, engine::Quat::identity()), nullptr);
}

TEST_F(CloneStockTest, ALaterLevelStartsWithTheMostThatALevelNeeded) {
    const auto spark = prototype();
    stock.want(spark, 1);
    frames(1);
    // One clone is waiting, so the second and third takes find the stock dry and each make
    // another, which raises this level's need to 3.
    for (int i = 0; i < 3; ++i) stock.take(spark, {}, engine::Quat::identity());
    // The next level asks for 1 but must find 3 parked: the higher of its own wish and the most an
    // earlier level used.
    engine.switchScene("Next", 1, [&](engine::Scene&) { stock.want(spark, 1); });
    frames(1);
    // The active scene is looked up anew here, so this counts the new level's clones.
    const std::vector<SceneObject*> parked = clones();
    ASSERT_EQ(parked.size(), 3u);
    for (SceneObject* p : parked) EXPECT_FALSE(p->activeSelf());
}

}  // namespace
}  // namespace game
