// --check-content's rules for level objects, one broken set-up per row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentRules.hpp"
#include "game/world/Block.hpp"
#include "game/world/LaserObstacle.hpp"
#include "game/world/PlatformControllerNEW.hpp"
#include "game/world/SmartRotationObject.hpp"
#include "game/world/TheGate.hpp"
#include "support/EngineTest.hpp"

namespace game {
namespace {

// One row of the table: build breaks (or correctly sets up) the object, and error is the text
// expected after the object's name.
struct RuleCase {
    const char* name;
    std::function<void(engine::SceneObject&)> build;  // on an inactive object
    const char* error;                                // "" when the set-up is sound
};

class WorldRulesTest : public testsupport::EngineTest, public ::testing::WithParamInterface<RuleCase> {};

// Builds the row's object, runs the registered content rules over a unit holding just that object,
// and searches the joined messages for the expected one.
TEST_P(WorldRulesTest, ReportsTheBrokenSetUpNamingFileObjectAndField) {
    engine::SceneObject& o = object("Thing");
    // Deactivated before build runs, so components are added to an object that is already
    // inactive.
    o.SetActive(false);
    GetParam().build(o);
    // The file path, the resource name without its extension, and the unit's objects. The test
    // expects messages to carry the last part of the path, "Level Map 9.json".
    engine::ContentUnit unit{"Resources/LevelMap/Final Level/Level Map 9.json", "LevelMap/Final Level/Level Map 9", {&o}};
    std::vector<std::string> errors;
    engine::ContentRules::runAll(unit, errors);
    // Joined into one text so that a single search covers all messages and a failure prints them
    // together.
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    // A sound set-up must have no message naming the object; messages that don't mention it are
    // ignored.
    if (*GetParam().error == '\0') {
        EXPECT_EQ(all.find("\"Thing\""), std::string::npos) << all;
    } else {
        // Only a substring is required, so further errors may appear beside it. The NoReflection
        // row needs this: it also leaves startPoint unset, which LaserWithoutStart expects to be
        // reported.
        EXPECT_NE(all.find(std::string("Level Map 9.json: \"Thing\" ") + GetParam().error), std::string::npos) << all;
    }
}

// Adds the BoxCollider a mover needs and returns the same object, so a row can chain its own
// component and not trip the missing box rule.
engine::SceneObject& withBox(engine::SceneObject& o) {
    o.AddComponent<engine::BoxCollider>();
    return o;
}

// Each row should break the rule it names while meeting the related ones; EqualNeighbours, for
// instance, has two waypoints so that the count is not at fault. Row names become test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    LevelObjects, WorldRulesTest,
    ::testing::Values(
        RuleCase{"OneWaypoint", [](auto& o) { withBox(o).template AddComponent<PlatformControllerNEW>()->localWaypoints = {{0, 0}}; },
                 "PlatformControllerNEW.localWaypoints: a path needs at least 2 waypoints"},
        RuleCase{"EqualNeighbours",
                 [](auto& o) { withBox(o).template AddComponent<PlatformControllerNEW>()->localWaypoints = {{0, 0}, {0, 0}}; },
                 "PlatformControllerNEW.localWaypoints: waypoints 0 and 1 are the same point"},
        RuleCase{"NoBox", [](auto& o) { o.template AddComponent<PlatformControllerNEW>()->localWaypoints = {{0, 0}, {1, 0}}; },
                 "PlatformControllerNEW.boxcollider: a mover needs a BoxCollider"},
        RuleCase{"NegativeEase",
                 [](auto& o) {
                     // The box and two distinct waypoints are valid, which leaves the ease of -1
                     // as the fault.
                     auto* p = withBox(o).template AddComponent<PlatformControllerNEW>();
                     p->localWaypoints = {{0, 0}, {1, 0}};
                     p->easeAmount = -1;
                 },
                 "PlatformControllerNEW.easeAmount: must be 0 or more"},
        RuleCase{"SoundPlatform", [](auto& o) { withBox(o).template AddComponent<PlatformControllerNEW>()->localWaypoints = {{0, 0}, {1, 0}}; }, ""},
        RuleCase{"SwingOfNoAngle", [](auto& o) { o.template AddComponent<SmartRotationObject>()->angle = 0; },
                 "SmartRotationObject.angle: must be above 0"},
        RuleCase{"NoReflection",
                 [](auto& o) {
                     auto* l = o.template AddComponent<LaserObstacle>();
                     l->type = LaserObstacle::Type::Reflect;
                     // One below the minimum of 1, on a laser set to reflect.
                     l->numberReflect = 0;
                 },
                 "LaserObstacle.numberReflect: must be at least 1"},
        RuleCase{"LaserWithoutStart", [](auto& o) { o.template AddComponent<LaserObstacle>(); },
                 "LaserObstacle.startPoint: is required and unset"},
        RuleCase{"BlockOffPlatform", [](auto& o) { o.template AddComponent<Block>(); },
                 "Block.layer: must sit on the layer \"Platform\""},
        RuleCase{"LockedGateWithoutKey",
                 [](auto& o) {
                     auto* g = o.template AddComponent<TheGate>();
                     g->isLocked = true;
                     // The gate reference is filled with the object itself, and the unit holds no
                     // other object, so there is no key to find.
                     g->gate = &o;
                 },
                 "TheGate.isLocked: a locked gate needs a key in its level"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
