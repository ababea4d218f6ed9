// Interactive objects around a real character: springs, blocks and treasures bumped from below,
// keys and gates, pressure switches, teleports, dark rooms, signs, turnstiles and the respawn guard.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/pickups/ItemType.hpp"
#include "game/ui/KeyUI.hpp"
#include "game/world/Block.hpp"
#include "game/world/DarkRoomTrigger.hpp"
#include "game/world/InformationSign.hpp"
#include "game/world/KeyItem.hpp"
#include "game/world/PressureSwitchEvent.hpp"
#include "game/world/RespawnObjGuard.hpp"
#include "game/world/RotateObjController.hpp"
#include "game/world/Spring.hpp"
#include "game/world/Teleport.hpp"
#include "game/world/TheGate.hpp"
#include "WorldFixture.hpp"

namespace worldtest {
namespace {

using game::Player;

// The loop below stops on the first frame that finds the character already thrown, so the checks
// after it look at the throw itself and not at a later point of the flight. Nothing taps a jump in
// this test, so a rise in speed can only come from the pad.
TEST_F(WorldFixture, ASpringThrowsTheCharacterUpKeepingItsRunAndGivesBackItsAirJumps) {
    Player& runner = spawn({-3, 0});
    runner.numberOfJumpMax = 2;
    solid("Ground", {-10, -1}, {20, 1});
    SceneObject& pad = placed("Spring", {0, -0.1f}, "Ground");  // set into the ground, flush with it
    // Centred at y = -0.1 and 0.2 high, the pad reaches from -0.2 to 0, and the ground's top is -1
    // + 1 = 0. It spans x from -2 to 2, so a character starting at -3 runs onto it without meeting
    // a step.
    pad.AddComponent<engine::BoxCollider>()->setSize({4, 0.2f});
    pad.AddComponent<game::Spring>()->pushUp = 15;
    start();
    press(playertest::Key::D);
    float vxBefore = 0;
    // The horizontal speed is read before the frame runs, so when the loop ends `vxBefore` holds
    // the value from just before the throw. The limit of 120 frames, two seconds, ends the loop
    // when no throw comes, and the first expectation then reports it.
    for (int i = 0; i < 120 && runner.velocity.y < 10; ++i) {
        vxBefore = runner.velocity.x;
        frames(1);
    }
    EXPECT_GT(runner.velocity.y, 10) << "thrown up";
    EXPECT_NEAR(runner.velocity.x, vxBefore, 0.5f) << "the run goes on";
    EXPECT_EQ(runner.numberOfJumpLeft, runner.numberOfJumpMax);
}

class BlockTest : public WorldFixture {
protected:
    // A block on "Platform" whose bottom is 0.2 above the head of a character standing at x = 0.
    game::Block& block(int maxHit, game::BlockTyle kind, bool treasure) {
        // The centre at 1.7 less half the height of 1 puts the bottom at 1.2, which is 0.2 above a
        // head at 1.0. The top is at 2.2.
        SceneObject& o = placed("Block", {0, 1.7f}, "Platform");
        o.SetActive(false);  // set up before it wakes, as content would
        o.AddComponent<engine::BoxCollider>()->setSize({1, 1});
        o.AddComponent<engine::SpriteRenderer>();
        // This local name hides the fixture's spawn() for the rest of the function, so a character
        // has to be made by the test and not in here.
        SceneObject& spawn = object("Spawn", &o);
        // This is a world position, 0.3 above the block's top at 2.2, so treasures appear clear of
        // the block.
        spawn.transform().setPosition({0, 2.5f, 0});
        auto* b = o.AddComponent<game::Block>();
        b->maxHit = maxHit;
        b->blockTyle = kind;
        b->spawnPoint = &spawn;
        b->soundDestroy = tone("Break");
        b->soundSpawn = tone("Pop");
        // The template coin lives in the template scene, so coins(), which walks the active scene,
        // counts the copies and not the original. The list has a single entry, and the same
        // template serves for repeated hits.
        if (treasure) b->Treasure = {&engine.createObject("Coin", nullptr, &engine.templateScene())};
        o.SetActive(true);
        return *b;
    }
    // Counts root objects by exact name. A copy parented to something else, or renamed when made,
    // would be missed.
    int coins() {
        int n = 0;
        for (SceneObject* o : engine.activeScene().roots()) n += o->name == "Coin";
        return n;
    }
    // Jumps once under the block and returns after the landing, so that one call stands for one
    // bump and the next call can jump again from the ground.
    void bump(Player& runner) {
        tap(playertest::Key::Space);
        // The character can still read as grounded in the first frames after the tap. The `i > 5`
        // part makes at least six frames pass before a landing can end the loop. The limit of 60
        // keeps a jump that never lands from hanging the test.
        for (int i = 0; i < 60 && !(runner.isGrounded() && runner.velocity.y <= 0 && i > 5); ++i) frames(1);
        frames(5);
    }
};

TEST_F(BlockTest, ThreeBumpsGiveThreeTreasuresAndBreakItEachBumpOneHitWhateverTheRays) {
    sounds();
    Player& runner = spawn({0, 0});
    solid("Ground", {-10, -1}, {20, 1});
    game::Block& b = block(3, game::BlockTyle::Destroyable, true);
    // The handle turns false once the object is destroyed. After the third bump `b` refers to a
    // block that is gone, so from there on only the handle may be asked.
    engine::Ref<SceneObject> handle = &b.sceneObject();
    start();
    bump(runner);
    EXPECT_EQ(b.currentHitLeft, 2) << "all three head rays reached it: one hit";
    EXPECT_EQ(coins(), 1);
    bump(runner);
    bump(runner);
    EXPECT_FALSE(handle) << "broken on the third";
    EXPECT_EQ(coins(), 3);
    EXPECT_EQ(played("Pop"), 3);
    EXPECT_EQ(played("Break"), 0) << "the last hit gave a treasure: no break sound";
}

// The character stands far off at x = 20 and the hits come from direct BoxHit calls, so no head
// rays or jumps affect the counts.
TEST_F(BlockTest, WithoutTreasureTheLastHitSoundsAndARockyBlockStaysSpent) {
    sounds();
    spawn({20, 0});
    game::Block& plain = block(1, game::BlockTyle::Destroyable, false);
    // Gives the new block a frame to start before it is hit.
    frames(1);
    plain.BoxHit();
    frames(2);
    EXPECT_EQ(played("Break"), 1);

    // Stands in the same place as the plain block, which had a single hit and has used it up.
    game::Block& rock = block(1, game::BlockTyle::Rocky, false);
    rock.imageBlockStatic = engine::SpriteRef{};
    frames(1);
    rock.BoxHit();
    frames(2);
    // The second hit on a spent block must leave the count at 0 and not take it to -1. The sound
    // count runs through the whole test, so the expected 1 is the plain block's break, and a sound
    // from the rock would make it 2.
    rock.BoxHit();
    frames(2);
    EXPECT_EQ(rock.currentHitLeft, 0);
    EXPECT_FALSE(rock.destroyed()) << "a spent block stays";
    EXPECT_EQ(played("Break"), 1) << "and ignores further hits";
}

TEST_F(BlockTest, AnEnemyStandingOnABumpedBlockIsKilledAndThrownUp) {
    spawn({20, 0});
    // With two hits allowed the block survives this one, so its object can still be compared with
    // the recorded instigator.
    game::Block& b = block(2, game::BlockTyle::Destroyable, false);
    Hits& enemy = target("Enemy", {0, 2.7f});
    frames(1);
    b.BoxHit();
    // No frame runs between BoxHit and this check: the enemy must be struck inside the call
    // itself. The assertion is fatal because the lines after it read element 0.
    ASSERT_EQ(enemy.damage.size(), 1u);
    EXPECT_EQ(enemy.damage[0], 10000);
    EXPECT_EQ(enemy.force[0], Vec2(0, 7));
    EXPECT_EQ(enemy.instigator[0], &b.sceneObject());
}

// Follows the gate through two visits without a key and one with it. The prompt tells whether the
// gate has noticed the character, and the tones tell what it did about it.
TEST_F(WorldFixture, ALockedGateSaysSoOncePerApproachAndWithTheKeyOpensAfterASecond) {
    sounds();
    Player& runner = spawn({-5, 0});
    solid("Ground", {-10, -1}, {20, 1});
    SceneObject& gateRoot = object("Gate");
    gateRoot.SetActive(false);  // set up before it wakes, as content would
    gateRoot.transform().setPosition({0, 0.5f, 0});
    SceneObject& door = object("Door", &gateRoot);
    door.transform().setPosition({0, 1, 0});
    SceneObject& prompt = object("Prompt", &gateRoot);
    auto* gate = gateRoot.AddComponent<game::TheGate>();
    gate->gate = &door;
    gate->isLocked = true;
    gate->checkingRadius = 0.5f;
    gate->buttonTrigger = &prompt;
    gate->soundLocked = tone("Locked");
    gate->soundOpen = tone("Open");
    gateRoot.SetActive(true);
    start();
    game::GameManager::Instance->playerLayer = mask({"Player"});
    EXPECT_FALSE(prompt.activeSelf());

    // A visit lasts 30 frames, so a gate that sounded on every frame of contact would play far
    // more than two tones. Going back to x = -5, well outside the radius of 0.5, is what makes the
    // next arrival a new approach.
    for (int visit = 0; visit < 2; ++visit) {
        runner.transform().setPosition({0, 0, 0});
        frames(30);
        EXPECT_TRUE(prompt.activeSelf());
        runner.transform().setPosition({-5, 0, 0});
        frames(30);
        EXPECT_FALSE(prompt.activeSelf());
    }
    EXPECT_EQ(played("Locked"), 2) << "once per approach";

    // The key is given while the character is away, so the third arrival is a fresh approach that
    // finds it. isHasKey with an argument sets the flag, and without one reads it.
    game::GameManager::Instance->isHasKey(true);
    runner.transform().setPosition({0, 0, 0});
    frames(30);
    // The key goes at once although the door still waits, so the flag cannot be used to tell
    // whether the door is open.
    EXPECT_FALSE(game::GameManager::Instance->isHasKey()) << "the key is used up";
    EXPECT_EQ(played("Open"), 0) << "the door waits a second";
    // 30 + 60 frames are 1.5 s since the arrival, past the one-second wait. The 120 frames after
    // that leave two seconds for the door to rise from y = 1 to y = 4.
    frames(60);
    EXPECT_EQ(played("Open"), 1);
    frames(120);
    EXPECT_NEAR(door.transform().position().y, 1 + 3, 0.01f);
}

TEST_F(WorldFixture, AKeyTouchedByTheCharacterIsTakenIntoTheLevelControllerAndLightsTheIcon) {
    Player& runner = spawn({-5, 0});
    solid("Ground", {-10, -1}, {20, 1});
    SceneObject& key = area("Key", {0, 0.5f}, {0.5f, 0.5f});
    key.AddComponent<game::KeyItem>();
    // The key object is destroyed when taken, so its end is checked through this handle and not
    // through `key`.
    engine::Ref<SceneObject> handle = &key;
    SceneObject& icon = object("KeyIcon");
    auto* anim = icon.AddComponent<engine::Animator>();
    // Any state goes to Use on the trigger, and no transition leads from there to another state.
    // The state can therefore still be read after the trigger itself has been consumed.
    anim->controller = testsupport::AnimTestAssets::controller(R"({
        "parameters": {"get": "bool", "got": "bool", "use": "trigger"},
        "clips": {"still": {"length": 1}}, "states": {"None": {"clip": "still"}, "Use": {"clip": "still"}},
        "defaultState": "None", "transitions": [{"from": "any", "to": "Use", "conditions": [{"param": "use"}]}]})");
    icon.AddComponent<game::KeyUI>();
    start();
    runner.transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_TRUE(game::GameManager::Instance->isHasKey());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(anim->GetBool("get"));
    // Losing the key must do two things to the icon within a single frame: clear "get" and fire
    // "use".
    game::GameManager::Instance->isHasKey(false);  // a gate takes it
    frames(1);
    EXPECT_FALSE(anim->GetBool("get"));
    EXPECT_EQ(anim->currentStateName(), "Use");
}

// Takes the sign through its whole cycle: unseen, shown, item made, item put away, item destroyed,
// hidden again. The waits are tied to the sign's repeated check for a missing item, so shortening
// them can end a step before the check has come.
TEST_F(WorldFixture, ASignMakesItsItemAgainOnlyOnceTheLastIsGone) {
    Player& runner = spawn({-6, 0});
    solid("Ground", {-10, -1}, {20, 1});
    SceneObject& dart = engine.createObject("Dart", nullptr, &engine.templateScene());
    dart.AddComponent<engine::BoxCollider>()->setSize({0.4f, 0.4f});
    // The long lifetime keeps the darts from expiring during the test, so they go only when a step
    // below removes them.
    dart.AddComponent<game::ItemType>()->timeLiveAfterSpawned = 100;
    SceneObject& board = placed("Sign", {0, 0.5f}, "Default");
    auto* bubble = board.AddComponent<engine::SpriteRenderer>();
    SceneObject& info = object("Info", &board);
    auto* sign = board.AddComponent<game::InformationSign>();
    sign->spriteRenderer = bubble;
    sign->inforContainer = &info;
    sign->spawnItem = true;
    sign->item = &dart;
    sign->localOffset = {4, 0.5f};  // out of the character's reach
    start();
    game::GameManager::Instance->playerLayer = mask({"Player"});
    // The scene's roots include inactive objects, so a dart that is put away still counts here.
    // The template stays out, as it lives in another scene.
    auto darts = [&] {
        std::vector<SceneObject*> out;
        for (SceneObject* o : engine.activeScene().roots())
            if (o->name == "Dart") out.push_back(o);
        return out;
    };
    frames(90);
    EXPECT_EQ(bubble->color.a, 0) << "the bubble waits, unseen";
    EXPECT_TRUE(darts().empty()) << "no item before the character has come";
    runner.transform().setPosition({0, 0, 0});
    frames(30);
    EXPECT_TRUE(info.activeSelf());
    EXPECT_NEAR(bubble->color.a, 1, 1e-4f) << "faded in";
    ASSERT_EQ(darts().size(), 1u);
    frames(150);  // past a second check: the first item still lies there
    ASSERT_EQ(darts().size(), 1u);
    // An inactive dart counts as gone for the sign but not for darts(), which is why the next
    // total is 2 and not 1.
    darts().front()->SetActive(false);  // put away
    frames(125);
    EXPECT_EQ(darts().size(), 2u) << "a new one beside the inactive one";
    // Relies on roots() listing the newer dart last. Destroying it brings the total down to 1, and
    // the next check makes it 2 again. Taking the inactive one instead would leave the live dart
    // in place and no new one would come.
    engine.Destroy(darts().back());  // taken
    frames(125);
    EXPECT_EQ(darts().size(), 2u);
    runner.transform().setPosition({-6, 0, 0});
    frames(30);
    EXPECT_FALSE(info.activeSelf());
    EXPECT_NEAR(bubble->color.a, 0, 1e-4f) << "faded out";
}

class SwitchTest : public WorldFixture {
protected:
    // Makes a plate 1 wide and 0.2 high on the "Ground" layer. A null receiver is allowed and
    // leads to the warning that the test counts.
    game::PressureSwitchEvent& plate(Vec2 centre, SceneObject* receiver) {
        SceneObject& o = placed("Plate", centre, "Ground");
        o.AddComponent<engine::BoxCollider>()->setSize({1, 0.2f});
        auto* p = o.AddComponent<game::PressureSwitchEvent>();
        p->targetObject = receiver;
        return *p;
    }
};

TEST_F(SwitchTest, TheCharacterHoldsItOnlyWhileOnTheGroundAnythingElsePressesItForGood) {
    // The plate covers x from -1 to 0 with its top at 0.1 + 0.1 = 0.2, so the character starts
    // with its feet on it. The floor begins at x = 0 at the same height, -0.8 + 1, so walking off
    // the plate never breaks contact with the ground.
    Player& runner = spawn({-0.5f, 0.2f});
    solid("Ground", {-10, -1}, {20, 1});
    game::PressureSwitchEvent& p = plate({-0.5f, 0.1f}, nullptr);
    solid("Floor", {0, -0.8f}, {10, 1});  // level with the plate's top
    engine::LogCapture log;
    start();
    EXPECT_TRUE(p.state);
    press(playertest::Key::D);
    frames(40);
    release(playertest::Key::D);
    EXPECT_GT(runner.transform().position().x, 1);
    EXPECT_TRUE(p.state) << "stepping onto other ground keeps it pressed";
    tap(playertest::Key::Space);
    frames(3);
    EXPECT_FALSE(p.state) << "released as the character leaves the ground";
    // Two warnings for the two changes so far, pressed and released. This is counted before the
    // second plate is made, since that one has the same name and its warnings would match too.
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "NEED SET TARGET TO THIS: Plate"), 2);

    game::PressureSwitchEvent& crate = plate({5, 3}, nullptr);
    frames(1);
    // The event is sent once and not repeated, so a plate still pressed 30 frames later needs no
    // renewal.
    crate.StandOnEvent(object("Crate"));
    frames(30);
    EXPECT_TRUE(crate.state) << "pressed for good by anything but the character";
}

// No frame runs between the three calls, so refusing the second and obeying the third cannot
// depend on elapsed time.
TEST_F(WorldFixture, ATeleportSendsToTheOtherEndOnlyFromExactlyTheFirst) {
    spawn({0, 0});
    SceneObject& a = object("A");
    a.transform().setPosition({1, 1, 0});
    SceneObject& b = object("B");
    b.transform().setPosition({9, 1, 0});
    auto* t = object("Teleport").AddComponent<game::Teleport>();
    t->position1 = &a;
    t->position2 = &b;
    SceneObject& crate = object("Crate");
    t->TeleportObj({1, 1, 0}, crate);
    EXPECT_EQ(crate.transform().position(), Vec3(9, 1, 0));
    t->TeleportObj({9, 1, 0}, crate);
    EXPECT_EQ(crate.transform().position(), Vec3(9, 1, 0)) << "it has just arrived: not sent back";
    // A difference of 0.001 already fails the match with position1. Callers must pass the end's
    // own coordinates, not a position that is merely near it.
    t->TeleportObj({1.001f, 1, 0}, crate);
    EXPECT_EQ(crate.transform().position(), Vec3(1, 1, 0)) << "anywhere but exactly position1 leads to position1";
}

TEST_F(WorldFixture, ADarkRoomClearsOrDarkensAsTheCharacterComesAndGoes) {
    Player& runner = spawn({-5, 0});
    solid("Ground", {-10, -1}, {20, 1});
    struct Case {
        game::DarkRoomTrigger::Type type;
        // Alpha of the cover before the visit, during it and after it. The two types mirror each
        // other: 1, 0, 1 for one and 0, 1, 0 for the other.
        float start, inside, after;
    } cases[] = {{game::DarkRoomTrigger::Type::ToTransparent, 1, 0, 1}, {game::DarkRoomTrigger::Type::ToFill, 0, 1, 0}};
    std::vector<std::pair<game::DarkRoomTrigger*, engine::SpriteRenderer*>> rooms;
    // Both rooms lie on the same spot, so a single visit drives them together. `rooms` keeps the
    // order of `cases`, which lets the loops below pair them by index.
    for (const Case& c : cases) {
        SceneObject& room = area("Room", {0, 1}, {2, 2});
        room.layer = engine::ProjectSettings::active().layer("Zone");
        auto* cover = room.AddComponent<engine::SpriteRenderer>();
        auto* trigger = room.AddComponent<game::DarkRoomTrigger>();
        trigger->type = c.type;
        trigger->sprite = cover;
        trigger->overPlayer = true;
        rooms.emplace_back(trigger, cover);
    }
    start();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rooms[i].second->color.a, cases[i].start);
        EXPECT_EQ(rooms[i].second->sortingLayer.name, "Top");
    }
    runner.transform().setPosition({0, 0, 0});
    // The layer changes before the first frame inside and is not put back, so both the arrival and
    // the departure have to be noticed on it.
    runner.sceneObject().layer = engine::ProjectSettings::active().layer("IgnoreAll");  // dashing through
    frames(16);  // a quarter second in: halfway through the fade
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(rooms[i].second->color.a, 0.5f, 0.1f);
    // 16 + 20 frames are 0.6 s, more than the half second a whole fade takes, so the alpha must
    // have landed exactly on its end value. The 36 frames after leaving allow the same time.
    frames(20);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(rooms[i].second->color.a, cases[i].inside);
    runner.transform().setPosition({-5, 0, 0});
    frames(36);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(rooms[i].second->color.a, cases[i].after);
}

TEST_F(WorldFixture, ATurnstileTurnsFortyFiveDegreesInATenthOfASecond) {
    SceneObject& door = object("Door");
    auto* turnstile = object("Turnstile").AddComponent<game::RotateObjController>();
    turnstile->target = &door;
    frames(1);
    turnstile->TakeDamage(1, {}, nullptr, {});
    turnstile->TakeDamage(1, {}, nullptr, {});  // ignored while turning
    // Three frames are 0.05 s, half of the turn, and three more complete it. Had the second hit
    // been counted or queued, the door would pass 45 degrees or still be turning.
    frames(3);
    EXPECT_TRUE(turnstile->isRotating);
    frames(3);
    EXPECT_FALSE(turnstile->isRotating);
    EXPECT_NEAR(door.transform().eulerAngles().z, 45, 1e-3f);
}

TEST_F(WorldFixture, AGuardedObjectStandsAgainInItsStartStateAfterEveryContinue) {
    SceneObject& crate = object("Crate");
    crate.transform().setPosition({2, 3, 0});
    crate.transform().setEulerAngles({0, 0, 30});
    crate.AddComponent<game::RespawnObjGuard>();
    frames(2);
    // The second round works on the object that the first one brought back. It passes only if that
    // copy has a guard and a spare of its own, so one continue does not use up the protection.
    for (int round = 0; round < 2; ++round) {
        SceneObject* current = engine.Find("Crate");
        ASSERT_NE(current, nullptr) << "round " << round;
        // Moves the object away from its start, so that finding it at (2, 3) afterwards shows a
        // restored place and not an untouched one.
        current->transform().setPosition({7, 7, 0});
        auto guards = engine.FindObjectsOfType<game::RespawnObjGuard>();
        ASSERT_EQ(guards.size(), 1u) << "the spare sleeps: its guard is not awake";
        guards.front()->IOnRespawn();
        frames(2);
        SceneObject* back = engine.Find("Crate");
        ASSERT_NE(back, nullptr);
        EXPECT_NE(back, current);
        EXPECT_EQ(back->transform().position(), Vec3(2, 3, 0));
        EXPECT_NEAR(back->transform().eulerAngles().z, 30, 1e-3f) << "rotation kept";
    }
}

}  // namespace
}  // namespace worldtest
