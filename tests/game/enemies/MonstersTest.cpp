// The one-hit monsters, the chaser, the ambush trigger and chained mines, in a level of real
// colliders with the character walking into their detectors.
#include <gtest/gtest.h>

#include "engine/physics/Body.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/DetectMonsterFalling.hpp"
#include "game/enemies/EnemySpawnItem.hpp"
#include "game/enemies/EnemyWorld.hpp"
#include "game/enemies/FireBallAI.hpp"
#include "game/enemies/FireEvil.hpp"
#include "game/enemies/FishAI.hpp"
#include "game/enemies/Miner.hpp"
#include "game/enemies/MonsterFish.hpp"
#include "game/enemies/MonsterFishDetect.hpp"
#include "game/enemies/MonsterIV.hpp"
#include "game/enemies/MonsterTriggerHelper.hpp"
#include "game/enemies/MonsterUpDown.hpp"
#include "game/enemies/SimpleChasePlayer.hpp"
#include "game/player/SimpleProjectile.hpp"

namespace enemytest {
namespace {

// Marks a dropped item.
class Drop : public engine::Component {};

// Supplies detectors, mines, darts and single drops. Most checks compare counts before and after
// an action, because plays, points and drops add up over a test.
class MonstersTest : public EnemyWorld {
public:
    // The default box reaches one unit up and down from its centre, so one placed at y 1 covers y
    // 0 to 2 and meets a character at y 0.5.
    SceneObject& trigger(const char* name, Vec2 at, Vec2 size = {1, 2}) {
        SceneObject& o = placed(name, at, "Default");
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->setSize(size);
        box->isTrigger = true;
        return o;
    }
    // The character steps into a place (its kinematic body meets triggers at the next fixed step).
    void walkTo(Vec2 at) {
        player->transform().setPosition({at.x, at.y, 0});
        frames(2);
    }
    // The mine lies on the layer it targets, so blasts reach other mines as well as monsters,
    // while the character is not a target.
    game::Miner& mine(Vec2 at, float radius = 2) {
        SceneObject& o = placed("Mine", at, "Enemies");
        o.AddComponent<engine::CircleCollider>()->setRadius(0.3f);
        auto* m = o.AddComponent<game::Miner>();
        m->targetLayer = mask({"Enemies"});
        m->radius = radius;
        m->playEarthQuake = false;
        return *m;
    }
    // A real dart of the character's, fired from `from` along +x.
    void dartFrom(Vec2 from) {
        SceneObject& t = prototype("Dart", "Projectile");
        auto* box = t.AddComponent<engine::BoxCollider>();
        box->setSize({0.3f, 0.1f});
        box->isTrigger = true;
        // Only enemies stop the dart, so it can't end on the floor or on the character who fired
        // it.
        t.AddComponent<game::SimpleProjectile>()->LayerCollision = mask({"Enemies"});
        engine.Instantiate(t, Vec3{from.x, from.y, 0})
            .GetComponent<game::SimpleProjectile>()
            ->Initialize(&player->sceneObject(), {1, 0}, {0, 0}, false, false, 1, 10);
    }
    // A drop template and a spawner that always drops exactly one of it.
    void dropOn(SceneObject& monster) {
        SceneObject& item = prototype("Item");
        item.AddComponent<Drop>();
        auto* drops = monster.AddComponent<game::EnemySpawnItem>();
        drops->useSpawn = false;
        drops->forceSpawnObj = &item;
    }
    // Counts every live drop in the level; callers subtract an earlier count.
    int drops() { return static_cast<int>(engine.FindObjectsOfType<Drop>().size()); }
};

// Each row has its own fish and detector 10 units further on. The second direction points down,
// yet the fish leaps up, and a zero direction leaves it unturned but still makes it leap once, as
// its sound shows.
TEST_F(MonstersTest, AFishTurnsToItsLeapAndLeapsOnceFromItsDetector) {
    begin();
    struct Case {
        Vec2 direction;
        float rotation;
        bool up, right;
    } cases[] = {{{-1, 1}, -45, true, false}, {{1, -1}, -135, true, true}, {{0, 0}, 0, false, false}};
    float x = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.direction.x << "," << k.direction.y);
        x += 10;
        SceneObject& o = placed("Fish", {x, -3}, "Enemies");
        o.AddComponent<engine::CircleCollider>()->setRadius(0.3f);
        auto* body = o.AddComponent<engine::Body>();
        body->bodyType = engine::BodyType::Kinematic;
        auto* fish = o.AddComponent<game::MonsterFish>();
        fish->Attackdirection = k.direction;
        // Six frames, so the leap is well under way after the 2 frames of walkTo and the 10 that
        // follow.
        fish->delayAttack = 0.1f;
        fish->soundAttack = combattest::tone("Leap");
        // The fish waits below the floor at y -3, out of the character's way; only the detector
        // above it is entered.
        auto* detect = trigger("Detect", {x, 1}).AddComponent<game::MonsterFishDetect>();
        detect->monster = fish;
        // The detector removes itself when entered, so detect must not be used after the walk.
        Ref<SceneObject> detector = &detect->sceneObject();
        frames(1);
        EXPECT_NEAR(fish->rotation, k.rotation, 1e-3f);
        // All rows share one clip name, so the leaps of earlier rows have to be subtracted.
        const int leaps = playsOf("Leap");
        walkTo({x, 0.5f});
        EXPECT_FALSE(detector) << "the detector fires once and is gone";
        frames(10);
        EXPECT_EQ(playsOf("Leap") - leaps, 1);
        if (k.up) {
            frames(3);
            const Vec2 v = body->velocity();
            EXPECT_GT(v.y, 5) << "a single force of 750 on mass 1 over one step";
            EXPECT_EQ(v.x > 0, k.right);
        }
        // Out of the way again before the next row is built.
        walkTo({-20, 0});
    }
}

// Every monster carries two colliders, so one blast can find it twice. Sound, drop and points must
// still come once.
TEST_F(MonstersTest, OneHitMonstersEndOnceInABlastThatHitsEachOfTheirColliders) {
    begin();
    game::GameManager& level = *game::GameManager::Instance;
    struct Case {
        const char* name;
        bool removed;
    } cases[] = {{"MonsterFish", false}, {"FishAI", true}, {"MonsterUpDown", true}, {"FireEvil", false}};
    float x = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        x += 10;
        SceneObject& o = placed(k.name, {x, 3}, "Enemies");
        o.AddComponent<engine::CircleCollider>()->setRadius(0.3f);
        // The second collider is the point of the test: with the circle alone a monster without a
        // guard against a second hit would pass too.
        o.AddComponent<engine::BoxCollider>()->setSize({0.8f, 0.4f});
        // Kinematic, so it stays at y 3 beside its mine instead of falling.
        o.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
        dropOn(o);
        auto dead = combattest::tone("Dead");
        // The row's name picks the component, so exactly one of the four lines below applies and a
        // misspelt row would add none.
        std::string which = k.name;
        if (which == "MonsterFish") o.AddComponent<game::MonsterFish>()->soundDead = dead;
        if (which == "FishAI") o.AddComponent<game::FishAI>()->deadSound = dead;
        if (which == "MonsterUpDown") o.AddComponent<game::MonsterUpDown>()->deadSound = dead;
        // A flame that is hit is switched off and not destroyed, which is why its row expects the
        // object to remain.
        if (which == "FireEvil") o.AddComponent<game::FireEvil>()->deadSound = dead;
        frames(1);
        Ref<SceneObject> alive = &o;
        const int points = level.Point(), sounds = playsOf("Dead"), dropped = drops();
        // One unit from the monster with radius 2, so it is well inside the blast, while survivors
        // of earlier rows, 10 units back, are not. The mine goes off within this call, so the
        // results can be read without stepping a frame.
        mine({x + 1, 3}).TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
        EXPECT_EQ(playsOf("Dead") - sounds, 1);
        EXPECT_EQ(drops() - dropped, 1) << "one drop";
        if (which == "MonsterFish") {
            // A second count would give 400.
            EXPECT_EQ(level.Point() - points, 200) << "paid once";
            // Has to stop the test if it fails, since o is read next.
            ASSERT_TRUE(alive) << "a dead fish stays";
            EXPECT_FALSE(o.GetComponent<engine::CircleCollider>()->enabled());
            EXPECT_FALSE(o.GetComponent<engine::BoxCollider>()->enabled());
        }
        EXPECT_EQ(!alive, k.removed);
    }
}

// Follows one monster from hanging, through two entries and two hits, to its removal, and then
// enters the detector once more.
TEST_F(MonstersTest, AHangingMonsterDropsOnEveryEntryDiesAndIsRemoved) {
    begin();
    SceneObject& top = placed("Top", {10, 8}, "Default");
    SceneObject& o = placed("Hanging", {10, 4}, "Enemies");
    o.AddComponent<engine::CircleCollider>()->setRadius(0.4f);
    auto* body = o.AddComponent<engine::Body>();
    body->bodyType = engine::BodyType::Kinematic;
    auto* spring = o.AddComponent<engine::SpringJoint>();
    // The same point as Top, so the spring and the drawn thread hang from one place.
    spring->connectedAnchor = {10, 8};
    auto* line = o.AddComponent<engine::LineRenderer>();
    auto* iv = o.AddComponent<game::MonsterIV>();
    iv->linePoint = &top;
    iv->soundDead = combattest::tone("IVDead");
    auto* detect = trigger("Detect", {10, 1}).AddComponent<game::DetectMonsterFalling>();
    // The detector is given the body, not the monster: dropping it means turning that body from
    // Kinematic to Dynamic.
    detect->monsterIV = body;
    detect->soundShowUp = combattest::tone("ShowUp");
    frames(2);
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_FLOAT_EQ(line->points[0].y, 8);
    EXPECT_FLOAT_EQ(line->points[1].y, 4) << "the thread from linePoint to the monster";
    walkTo({10, 0.5f});
    EXPECT_EQ(body->bodyType, engine::BodyType::Dynamic) << "it drops";
    // The character has to leave first, since only a new entry counts.
    walkTo({-20, 0});
    walkTo({10, 0.5f});
    EXPECT_EQ(playsOf("ShowUp"), 2) << "every entry";

    Ref<SceneObject> alive = &o;
    const int points = game::GameManager::Instance->Point();
    iv->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    // The second hit lands on a dead monster that still exists, and must add neither points nor
    // sound.
    iv->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(game::GameManager::Instance->Point() - points, 200);
    EXPECT_EQ(playsOf("IVDead"), 1);
    EXPECT_FALSE(spring->enabled());
    EXPECT_FALSE(line->enabled()) << "the thread is hidden";
    // 50 frames are about 0.83 s and the next 20 bring it to 1.17 s, so the two checks lie on
    // either side of the 1 s removal.
    frames(50);
    EXPECT_TRUE(alive);
    frames(20);
    EXPECT_FALSE(alive) << "removed 1 s after its death";
    walkTo({-20, 0});
    walkTo({10, 0.5f});
    EXPECT_EQ(playsOf("ShowUp"), 2) << "a monster that is gone is skipped";
}

// Three fireballs, 10 units apart, each meet one kind of damage, so that a result can't come from
// a neighbour's.
TEST_F(MonstersTest, OnlyAProjectilePutsAFireballOut) {
    begin();
    auto fireball = [&](float x) {
        SceneObject& o = placed("Fireball", {x, 2}, "Enemies");
        o.AddComponent<engine::CircleCollider>()->setRadius(0.3f);
        o.AddComponent<game::FireBallAI>();
        // A Ref and not a reference, because the caller asks later whether the fireball still
        // exists.
        return Ref<SceneObject>(&o);
    };
    Ref<SceneObject> struck = fireball(10), blasted = fireball(20), shot = fireball(30);
    frames(1);
    struck->GetComponent<game::FireBallAI>()->TakeDamage(3, {0, 0}, &player->sceneObject(), {0, 0, 0});
    EXPECT_TRUE(struck) << "a strike names the character and no projectile";
    mine({21, 2}).TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(blasted) << "a blast passes through";
    // Starts 1.5 units to the left at the fireball's own height and flies right into it; 20 frames
    // give it time to arrive.
    dartFrom({28.5f, 2});
    frames(20);
    EXPECT_FALSE(shot) << "the dart counts through its thrower";

    // Upright while rising, upside down otherwise.
    Ref<SceneObject> f = fireball(40);
    frames(1);
    // The direction is judged by the change in height since the frame before. Moved up by 0.5 it
    // counts as rising for one frame; on the next it has not moved, and standing still counts as
    // not rising.
    f->transform().translate({0, 0.5f, 0});
    frames(1);
    EXPECT_FLOAT_EQ(f->transform().localScale().y, 1);
    frames(1);
    EXPECT_FLOAT_EQ(f->transform().localScale().y, -1);
}

TEST_F(MonstersTest, AFlameCrossesOutAtItsStartWhenHitAndIsRemovedAfterItsLife) {
    begin();
    SceneObject& hit = placed("Flame", {10, 2}, "Enemies");
    auto* flame = hit.AddComponent<game::FireEvil>();
    flame->speed = 6;
    SceneObject& left = placed("Flame", {30, 2}, "Enemies");
    // Half a turn about y makes its own right point to the left, so the same forward motion lowers
    // x.
    left.transform().setEulerAngles({0, 180, 0});
    auto* other = left.AddComponent<game::FireEvil>();
    // 30 frames here plus the 35 at the end make about 1.08 s, just past this life.
    other->timeLive = 1;
    frames(30);
    // 30 frames are half a second, so 10 + 6 * 0.5 = 13. The tolerance is one and a half frames of
    // travel, 0.1 each.
    EXPECT_NEAR(hit.transform().position().x, 13, 0.15f) << "6 units/s to the right";
    EXPECT_LT(left.transform().position().x, 30) << "turned, it goes left";
    flame->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FALSE(hit.activeSelf());
    // Put back to where it started and only deactivated, so hit can still be read after the blow.
    EXPECT_FLOAT_EQ(hit.transform().position().x, 10);
    Ref<SceneObject> undamaged = &left;
    frames(35);
    EXPECT_FALSE(undamaged) << "removed timeLive after start-up";
}

TEST_F(MonstersTest, TheChaserStandsWhilePausedOrOverAndRestartsItsLoopAfterAContinue) {
    // Stored ahead of begin, so the level has lives and coins in hand by the time Continue is
    // called.
    game::GlobalValue::SaveLives(3);
    game::GlobalValue::SavedCoins(1000);
    begin();
    game::GameManager& level = *game::GameManager::Instance;
    // Set up as a template first, so that the copy has its speed, sound and image from the moment
    // it is created; the audio is checked before a single frame has run.
    SceneObject& t = prototype("Chaser", "Enemies");
    auto* proto = t.AddComponent<game::SimpleChasePlayer>();
    proto->speed = 3;
    proto->sound = combattest::tone("Engine");
    proto->image = t.AddComponent<engine::SpriteRenderer>();
    SceneObject& o = engine.Instantiate(t, Vec3{-40, 1, 0});
    auto* chaser = o.GetComponent<game::SimpleChasePlayer>();
    EXPECT_TRUE(chaser->EngineAudio->isPlaying()) << "the loop runs from creation, silent";
    frames(60);
    // 60 frames at 3 units a second: from -40 to -37, towards the character at -20.
    EXPECT_NEAR(o.transform().position().x, -37, 0.1f);
    EXPECT_FLOAT_EQ(chaser->EngineAudio->volume, 0.8f);

    engine.time.timeScale = 0;
    frames(30);
    // Frames still run but game time stands still, so the distance covered must not depend on the
    // number of frames.
    EXPECT_NEAR(o.transform().position().x, -37, 0.1f) << "paused";
    engine.time.timeScale = 1;

    level.GameOver(false);
    frames(1);
    EXPECT_FLOAT_EQ(chaser->EngineAudio->volume, 0) << "silent once the level is not playing";
    // Measured after the frame in which it falls silent, so any last step is already included.
    const float stood = o.transform().position().x;
    frames(30);
    EXPECT_FLOAT_EQ(o.transform().position().x, stood);
    level.Continue();
    frames(1);
    EXPECT_FALSE(o.activeSelf()) << "a continue sends it back, inactive";
    EXPECT_FLOAT_EQ(o.transform().position().x, -40);
    // Two seconds for the level to get back to Playing; while the chaser is inactive it stays
    // where it was put.
    frames(120);
    ASSERT_EQ(level.State(), game::GameState::Playing);
    // The continue leaves it off, so the test switches it on by hand. The second chase starts from
    // -40 again and ends at -37 like the first.
    o.SetActive(true);
    EXPECT_TRUE(chaser->EngineAudio->isPlaying()) << "the loop asked for while inactive sounds once active";
    frames(60);
    EXPECT_NEAR(o.transform().position().x, -37, 0.1f) << "and it chases again";
}

// The monster is shown on entry and the rocks are let go one after another, 0.1 s apart.
TEST_F(MonstersTest, AnAmbushReleasesItsMonstersAndBodiesOnceInOrder) {
    begin();
    auto rock = [&](float x) {
        SceneObject& o = placed("Rock", {x, 6}, "Default");
        o.AddComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f});
        return o.AddComponent<engine::Body>();
    };
    SceneObject& monster = placed("Monster", {12, 1}, "Enemies");
    SceneObject& early = placed("Early", {32, 1}, "Enemies");
    auto* helper = trigger("Ambush", {10, 1}).AddComponent<game::MonsterTriggerHelper>();
    // Both lists hold an empty entry, which has to be passed over without ending the release.
    helper->Monsters = {&monster, nullptr};
    helper->rigidbodyObjs = {rock(8), nullptr, rock(9), rock(10)};
    frames(1);
    for (auto& b : helper->rigidbodyObjs)
        if (b) {
            EXPECT_EQ(b->bodyType, engine::BodyType::Kinematic) << "held in place";
        }
    // With the frame before, about 0.18 s, past the 0.1 s after which the monsters are hidden.
    frames(10);
    EXPECT_FALSE(monster.activeSelf()) << "hidden 0.1 s after start-up";

    // Set directly and not through walkTo, whose two frames would pass without being sampled.
    player->transform().setPosition({10, 0.5f, 0});
    // -1 means not yet released; the slot of the empty entry keeps it.
    std::vector<double> released(4, -1);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        for (size_t r = 0; r < 4; ++r)
            if (auto* b = helper->rigidbodyObjs[r].get(); b && released[r] < 0 && b->bodyType == engine::BodyType::Dynamic)
                released[r] = engine.time.timeSinceLevelLoad;
    }
    EXPECT_TRUE(monster.activeSelf());
    // The empty slot 1 costs no time: slot 2 follows slot 0 by 0.1 s and slot 3 by 0.2 s. Times
    // are read once a frame, hence the tolerance of one and a half frames.
    EXPECT_NEAR(released[2] - released[0], 0.1, 1.5 / 60);
    EXPECT_NEAR(released[3] - released[0], 0.2, 1.5 / 60);
    EXPECT_TRUE(helper->isWorked);

    // Entered before its pending hide: the released monster stays out.
    auto* quick = trigger("Quick", {30, 1}).AddComponent<game::MonsterTriggerHelper>();
    quick->Monsters = {&early};
    // The character enters in the very first frames, ahead of the 0.1 s hide. The 20 frames then
    // run past that moment, so a hide left pending would show.
    player->transform().setPosition({30, 0.5f, 0});
    frames(20);
    EXPECT_TRUE(early.activeSelf());
}

// The mines are 1.2 apart with radius 1.5, so each reaches its neighbour, but the first and last,
// 2.4 apart, do not reach each other: the third can only go off through the second.
TEST_F(MonstersTest, ThreeMinesInAChainExplodeOnceEach) {
    // At x 11 it is 1, 0.2 and 1.4 from the three mines, inside every blast, so its hits count the
    // explosions.
    auto* victim = placed("Victim", {11, 0.5f}, "Enemies").AddComponent<combattest::Dummy>();
    victim->sceneObject().AddComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f});
    begin();
    game::Miner& a = mine({10, 0.5f}, 1.5f);
    game::Miner& b = mine({11.2f, 0.5f}, 1.5f);
    game::Miner& c = mine({12.4f, 0.5f}, 1.5f);
    a.soundDestroy = b.soundDestroy = c.soundDestroy = combattest::tone("Boom");
    c.autoCheckPlayer = true;  // probing for its own layer: its own collider is no target
    // The second mine is 1.2 away and the victim 1.4, both outside this radius, so its own
    // collider is the only one on the layer within reach.
    c.checkRadius = 0.5;
    // Called by hand because the component was enabled before the probe was switched on.
    c.OnEnable();
    // Time for the probe to run; all three mines must outlast it before the chain is set off.
    frames(12);
    Ref<SceneObject> refs[] = {&a.sceneObject(), &b.sceneObject(), &c.sceneObject()};
    for (auto& r : refs) ASSERT_TRUE(r);
    a.TakeDamage(1, {0, 0}, &player->sceneObject(), {0, 0, 0});
    // No frame has passed since the hit: the whole chain runs and removes its mines inside that
    // one call, so a, b and c are not to be used from here on.
    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(playsOf("Boom"), 3);
    EXPECT_EQ(victim->hits.size(), 3u) << "each blast once, none reaching back";
}

}  // namespace
}  // namespace enemytest
