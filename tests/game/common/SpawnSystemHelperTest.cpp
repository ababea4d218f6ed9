/*
 * Checks the pool of clones made ahead. Each template has its own ring of clones, found by the
 * template's instance id, and a cursor that moves on with every hand-out and wraps at the end. The
 * pool's lists are filled in after the component is added, and the clones are made in the frame
 * that follows. The static calls reach the pool through one shared instance, and the tests read
 * its rings directly to see which clone they were given.
 */
#include "game/common/SpawnSystemHelper.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "support/EngineTest.hpp"
#include "support/WakeCounter.hpp"

namespace game {
namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using testsupport::WakeCounter;

class SpawnSystemHelperTest : public testsupport::EngineTest {
protected:
    // A prototype in the template scene, as resources load them.
    Ref<SceneObject> prototype(const char* name) {
        SceneObject& t = engine.createObject(name, nullptr, &engine.templateScene());
        t.AddComponent<WakeCounter>();
        return &t;
    }
    // The two lists belong together by index: the first count is for the first template. The frame
    // must come after both are set, because that is when they are read.
    SpawnSystemHelper& pool(std::vector<Ref<SceneObject>> templates, std::vector<int> times) {
        auto* p = object("Pool").AddComponent<SpawnSystemHelper>();
        p->objectsToPreload = std::move(templates);
        p->objectsToPreloadTimes = std::move(times);
        frames(1);
        return *p;
    }
    // The id is part of the text because two templates may share a name.
    static std::string idText(const Ref<SceneObject>& t) {
        return t->name + " (ID:" + std::to_string(SpawnSystemHelper::instanceIdOf(*t)) + ")";
    }
    // Position of a clone in its template's ring.
    static int indexOf(const SpawnSystemHelper& p, const Ref<SceneObject>& t, const Ref<SceneObject>& clone) {
        // at() throws when the template has no ring, so a result of -1 means that the ring exists
        // and the clone isn't in it.
        const auto& ring = p.instantiatedObjects.at(SpawnSystemHelper::instanceIdOf(*t));
        for (size_t i = 0; i < ring.size(); ++i)
            if (ring[i] == clone) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SpawnSystemHelperTest, PreloadingParksInactiveClonesThatHaveNotWoken) {
    auto spark = prototype("Spark");
    SpawnSystemHelper& p = pool({spark}, {3});
    EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
    const auto& ring = p.instantiatedObjects.at(SpawnSystemHelper::instanceIdOf(*spark));
    ASSERT_EQ(ring.size(), 3u);
    for (const auto& clone : ring) {
        ASSERT_TRUE(clone);
        EXPECT_FALSE(clone->activeSelf());
        EXPECT_EQ(clone->transform().parent(), nullptr);
        EXPECT_EQ(clone->transform().position(), (engine::Vec3{0, 100, 0}));
        EXPECT_EQ(clone->GetComponent<WakeCounter>()->awakes, 0) << "a parked effect starts nothing";
    }
}

TEST_F(SpawnSystemHelperTest, HandsOutClonesAsARing) {
    auto spark = prototype("Spark");
    SpawnSystemHelper& p = pool({spark}, {3});
    std::vector<int> order;
    // Nothing is put back between the takes, so the fourth hands out the first clone again while
    // it is still active: the ring doesn't look for a free one or grow.
    for (int i = 0; i < 4; ++i) order.push_back(indexOf(p, spark, SpawnSystemHelper::GetNextObject(spark, true)));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(SpawnSystemHelperTest, PreloadingTwiceAppendsToTheRingAndKeepsTheCursor) {
    auto spark = prototype("Spark");
    SpawnSystemHelper& p = pool({spark}, {2});
    EXPECT_EQ(indexOf(p, spark, SpawnSystemHelper::GetNextObject(spark, false)), 0);
    // The cursor stands at 1 when two clones are added behind the first two. The next takes give
    // 1, 2 and 3 and then wrap to 0; a cursor set back by the preload would begin with 0.
    SpawnSystemHelper::PreloadObject(spark, 2);
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) order.push_back(indexOf(p, spark, SpawnSystemHelper::GetNextObject(spark, false)));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(SpawnSystemHelperTest, TemplatesWithOneNameHaveSeparateRings) {
    auto a = prototype("Spark"), b = prototype("Spark");
    SpawnSystemHelper& p = pool({a, b}, {2, 1});
    EXPECT_EQ(p.instantiatedObjects.size(), 2u);
    auto fromB = SpawnSystemHelper::GetNextObject(b, false);
    EXPECT_EQ(indexOf(p, b, fromB), 0);
    EXPECT_EQ(indexOf(p, a, fromB), -1);
    EXPECT_EQ(indexOf(p, a, SpawnSystemHelper::GetNextObject(a, false)), 0) << "b's hand-out moved only b's cursor";
}

TEST_F(SpawnSystemHelperTest, ActivationIsTheCallersChoiceAndARecycledActiveCloneFiresNoEnable) {
    auto spark = prototype("Spark");
    pool({spark}, {1});
    Ref<SceneObject> idle = SpawnSystemHelper::GetNextObject(spark, false);
    EXPECT_FALSE(idle->activeSelf()) << "asked not to activate: left as it was";
    Ref<SceneObject> taken = SpawnSystemHelper::GetNextObject(spark, true);
    ASSERT_EQ(taken, idle);
    EXPECT_TRUE(taken->activeSelf());
    auto* counter = taken->GetComponent<WakeCounter>();
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 1);
    // False is tried as well: it means "don't activate", not "deactivate", so a clone in use stays
    // visible either way.
    for (bool activate : {true, false}) {
        Ref<SceneObject> again = SpawnSystemHelper::GetNextObject(spark, activate);
        EXPECT_EQ(again, taken);
        EXPECT_TRUE(again->activeSelf()) << "still in use: handed out as it is";
    }
    EXPECT_EQ(counter->enables, 1);
}

TEST_F(SpawnSystemHelperTest, TemplatesWithoutClonesGiveTheErrorAndAnEmptyHandle) {
    auto never = prototype("Never"), zero = prototype("Zero"), gone = prototype("Gone");
    // Three ways to have no clones: never preloaded, preloaded with a count of 0, and unloaded
    // again. All three must give the same error.
    pool({zero, gone}, {0, 2});
    SpawnSystemHelper::UnloadObjects(gone);
    for (const auto& t : {never, zero, gone}) {
        SCOPED_TRACE(t->name);
        // A new capture for each template keeps the count of lines at one per call.
        engine::LogCapture log;
        EXPECT_FALSE(SpawnSystemHelper::GetNextObject(t, true));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text, "[SpawnSystemHelper.GetNextPoolObject()] Object hasn't been preloaded: " + idText(t));
    }
}

TEST_F(SpawnSystemHelperTest, UnloadingDestroysTheClonesAndWarnsForAnUnknownTemplate) {
    auto spark = prototype("Spark"), other = prototype("Other");
    SpawnSystemHelper& p = pool({spark}, {2});
    // Copied, not referenced, because unloading removes the ring that holds these handles.
    std::vector<Ref<SceneObject>> clones = p.instantiatedObjects.at(SpawnSystemHelper::instanceIdOf(*spark));
    SpawnSystemHelper::UnloadObjects(spark);
    for (const auto& c : clones) EXPECT_FALSE(c);
    EXPECT_TRUE(p.instantiatedObjects.empty());
    EXPECT_TRUE(p.poolCursors.empty());
    EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded()) << "unloading keeps the flag";

    engine::LogCapture log;
    SpawnSystemHelper::UnloadObjects(other);
    EXPECT_EQ(log.count(LogLevel::Warning,
                        "[SpawnSystemHelper.removeObjectsFromPool()] There aren't any preloaded object for: " + idText(other)),
              1);
}

TEST_F(SpawnSystemHelperTest, AShortCountListWarnsAndCountsZero) {
    auto a = prototype("A"), b = prototype("B");
    engine::LogCapture log;
    // B has no count of its own. It still gets a ring, an empty one, so the lookup by its id below
    // doesn't throw.
    SpawnSystemHelper& p = pool({a, b}, {2});
    EXPECT_EQ(log.count(LogLevel::Warning, "objectsToPreloadTimes has no entry 1"), 1);
    EXPECT_EQ(p.instantiatedObjects.at(SpawnSystemHelper::instanceIdOf(*a)).size(), 2u);
    EXPECT_EQ(p.instantiatedObjects.at(SpawnSystemHelper::instanceIdOf(*b)).size(), 0u);
    EXPECT_TRUE(p.allObjectsLoaded);
}

TEST_F(SpawnSystemHelperTest, ASecondPoolWarnsAndWins) {
    SpawnSystemHelper& first = pool({}, {});
    EXPECT_EQ(SpawnSystemHelper::instance.get(), &first);
    engine::LogCapture log;
    // Added directly and without running a frame: the warning and the change of instance happen as
    // the component is added.
    auto* second = object("Pool 2").AddComponent<SpawnSystemHelper>();
    EXPECT_EQ(log.count(LogLevel::Warning,
                        "SpawnSystemHelper: There should only be one instance of SpawnSystemHelper per Scene!"),
              1);
    EXPECT_EQ(SpawnSystemHelper::instance.get(), second);
}

TEST_F(SpawnSystemHelperTest, ACloneDestroyedElsewhereIsMadeAgainInItsPlace) {
    auto spark = prototype("Spark");
    SpawnSystemHelper& p = pool({spark}, {2});
    Ref<SceneObject> first = SpawnSystemHelper::GetNextObject(spark, true);
    // The destroyed clone held place 0. The next take uses place 1, and the one after wraps to 0,
    // finds the handle empty and fills that place with a new, active clone.
    engine.Destroy(first.get());
    SpawnSystemHelper::GetNextObject(spark, true);
    Ref<SceneObject> replacement = SpawnSystemHelper::GetNextObject(spark, true);
    ASSERT_TRUE(replacement);
    EXPECT_EQ(indexOf(p, spark, replacement), 0);
    EXPECT_TRUE(replacement->activeSelf());
}

TEST_F(SpawnSystemHelperTest, WithoutAPoolOrATemplateTheHandleIsEmpty) {
    auto spark = prototype("Spark");
    // Asked before this test has made a pool; the answer is an empty handle, not a crash.
    EXPECT_FALSE(SpawnSystemHelper::GetNextObject(spark, true));
    pool({spark}, {1});
    engine::LogCapture log;
    // Now there is a pool but the template is empty, which also gives an empty handle and logs
    // exactly one error.
    EXPECT_FALSE(SpawnSystemHelper::GetNextObject({}, true));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace game
