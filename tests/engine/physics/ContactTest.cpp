// Trigger and collision callbacks: timelines, matrix and body rules, enabling inside an overlap,
// delivery to a parent body, and callbacks that destroy a party.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "PhysicsFixture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace physicstest {
namespace {

using Log = std::vector<std::string>;

// Notes "<fixed step> <own object> <what> <other object>" for every callback.
class Recorder : public Component, public ContactReceiver {
public:
    Log* log = nullptr;
    bool destroyOtherOnEnter = false;
    bool deactivateSelfOnEnter = false;
    bool noteStart = false;
    Collision last;

    void Start() override {
        if (noteStart) note("Start", "-");
    }
    void OnTriggerEnter2D(Collider& other) override {
        note("TriggerEnter", other);
        if (destroyOtherOnEnter) engine().Destroy(&other.sceneObject());
        if (deactivateSelfOnEnter) sceneObject().SetActive(false);
    }
    void OnTriggerStay2D(Collider& other) override { note("TriggerStay", other); }
    void OnTriggerExit2D(Collider& other) override { note("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision& c) override { noteCollision("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision& c) override { noteCollision("CollisionStay", c); }
    void OnCollisionExit2D(const Collision& c) override { noteCollision("CollisionExit", c); }

private:
    int step() const { return static_cast<int>(std::lround(engine().time.fixedTime / 0.02f)); }
    void note(const char* what, const std::string& other) {
        if (log) log->push_back(std::to_string(step()) + " " + sceneObject().name + " " + what + " " + other);
    }
    void note(const char* what, const Collider& other) { note(what, other.sceneObject().name); }
    void noteCollision(const char* what, const Collision& c) {
        last = c;
        // The other collider's handle is empty when it was destroyed.
        const Collider* other = c.collider.get();
        note(what, other ? other->sceneObject().name : std::string("(gone)"));
    }
};

// Declared before the engine so it outlives the callbacks of the engine's teardown.
struct LogHolder {
    Log log;
};

class PhysicsContacts : public LogHolder, public PhysicsTest {
protected:
    Recorder& recorder(SceneObject& o) {
        auto* r = o.AddComponent<Recorder>();
        r->log = &log;
        return *r;
    }
    // Entries of one step.
    Log at(int step) const {
        Log out;
        for (const auto& line : log)
            if (line.rfind(std::to_string(step) + " ", 0) == 0) out.push_back(line);
        return out;
    }
};

struct Pass {
    const char* label;
    bool moverHasBody;
    const char* moverLayer;
    const char* zoneLayer;
    bool expectEvents;
};

class PhysicsTriggerPasses : public PhysicsContacts, public ::testing::WithParamInterface<Pass> {};

// A 1x1 mover set 0.5 further right before each step passes a 2x2 trigger at the origin: touching
// from x = -1.5 to x = 1.5 (touching counts).
TEST_P(PhysicsTriggerPasses, MoverMovedByItsTransformThroughAStaticTrigger) {
    const Pass& p = GetParam();
    BoxCollider& zone = box("Zone", {0, 0}, {2, 2}, p.zoneLayer);
    zone.isTrigger = true;
    recorder(zone.sceneObject());
    SceneObject& mover = placed("Mover", {-3, 0}, p.moverLayer);
    if (p.moverHasBody) body(mover, BodyType::Kinematic);
    mover.AddComponent<BoxCollider>()->setSize({1, 1});
    recorder(mover);

    Log expected;
    for (int k = 0; k <= 12; ++k) {
        mover.transform().setPosition({-3 + 0.5f * k, 0});
        steps(1);
        const int step = k + 1;
        const char* what = k == 3 ? "TriggerEnter" : k > 3 && k <= 9 ? "TriggerStay" : k == 10 ? "TriggerExit" : nullptr;
        if (p.expectEvents && what) {
            expected.push_back(std::to_string(step) + " Zone " + what + " Mover");
            expected.push_back(std::to_string(step) + " Mover " + what + " Zone");
        }
    }
    // Each step's two callbacks come in creation order of the parties' colliders: the zone first.
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsTriggerPasses,
                         ::testing::Values(Pass{"kinematic_body", true, "Player", "HidingZone", true},
                                           Pass{"static_static", false, "Player", "HidingZone", false},
                                           Pass{"matrix_disabled_layers", true, "IgnoreAll", "Default", false},
                                           Pass{"matrix_disabled_same_layer", true, "Enemies", "Enemies", false}),
                         [](const ::testing::TestParamInfo<Pass>& info) { return info.param.label; });

TEST_F(PhysicsContacts, EnablingATriggerAroundARestingBodyEntersAndLeavingExitsAtOnce) {
    box("Ground", {0, -1}, {10, 2});
    SceneObject& crate = placed("Crate", {0, 0.5f}, "Default");
    body(crate, BodyType::Dynamic);
    crate.AddComponent<BoxCollider>();
    recorder(crate);
    BoxCollider& zone = box("Zone", {0, 0.5f}, {3, 3}, "HidingZone");
    zone.isTrigger = true;
    zone.setEnabled(false);
    steps(60);  // the crate settles and sleeps
    EXPECT_FALSE(crate.GetComponent<Body>()->isAwake());
    log.clear();

    auto triggers = [&] {
        Log out;
        for (const auto& line : log)
            if (line.find("Trigger") != std::string::npos) out.push_back(line);
        return out;
    };
    zone.setEnabled(true);
    EXPECT_TRUE(triggers().empty());
    steps(2);
    EXPECT_EQ(triggers(), (Log{"61 Crate TriggerEnter Zone", "62 Crate TriggerStay Zone"}));

    zone.setEnabled(false);  // the exit comes inside this call
    EXPECT_EQ(log.back(), "62 Crate TriggerExit Zone");
    zone.setEnabled(true);
    zone.sceneObject().SetActive(false);  // never entered again: no exit either
    zone.sceneObject().SetActive(true);
    steps(1);
    zone.sceneObject().SetActive(false);
    EXPECT_EQ(log.back(), "63 Crate TriggerExit Zone");
    steps(2);
    EXPECT_EQ(triggers(), (Log{"61 Crate TriggerEnter Zone", "62 Crate TriggerStay Zone", "62 Crate TriggerExit Zone",
                               "63 Crate TriggerEnter Zone", "63 Crate TriggerExit Zone"}));
}

TEST_F(PhysicsContacts, AChildCollidersContactReachesTheParentThatOwnsTheBody) {
    SceneObject& parent = placed("Parent", {0, 0}, "Player");
    body(parent, BodyType::Kinematic);
    recorder(parent);
    SceneObject& child = placed("Child", {5, 0}, "Player", &parent);
    child.AddComponent<BoxCollider>();
    recorder(child);
    BoxCollider& zone = box("Zone", {5, 0}, {2, 2}, "HidingZone");
    zone.isTrigger = true;
    auto& zoneRecorder = recorder(zone.sceneObject());
    zoneRecorder.setEnabled(false);  // disabled receivers are called too

    steps(1);
    EXPECT_EQ(log, (Log{"1 Child TriggerEnter Zone", "1 Parent TriggerEnter Zone", "1 Zone TriggerEnter Child"}));
    EXPECT_EQ(child.GetComponent<Collider>()->attachedBody(), parent.GetComponent<Body>());
}

TEST_F(PhysicsContacts, ACallbackThatDestroysTheOtherPartyIsSafe) {
    SceneObject& hunter = placed("Hunter", {0, 0}, "Player");
    body(hunter, BodyType::Kinematic);
    hunter.AddComponent<CircleCollider>();
    recorder(hunter).destroyOtherOnEnter = true;
    std::vector<SceneObject*> coins;
    for (int i = 0; i < 3; ++i) {
        BoxCollider& coin = box(("Coin" + std::to_string(i)).c_str(), {0.1f * i, 0}, {0.5f, 0.5f}, "Pickup");
        coin.isTrigger = true;
        recorder(coin.sceneObject());
        coins.push_back(&coin.sceneObject());
    }
    steps(1);
    // The hunter sees each coin enter and, as it goes, exit; a destroyed coin hears nothing more.
    EXPECT_EQ(log, (Log{"1 Hunter TriggerEnter Coin0", "1 Hunter TriggerExit Coin0", "1 Hunter TriggerEnter Coin1",
                        "1 Hunter TriggerExit Coin1", "1 Hunter TriggerEnter Coin2", "1 Hunter TriggerExit Coin2"}));
    steps(3);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_TRUE(physics.overlapPointAll({0, 0}, maskOf({"Pickup"})).empty());
}

TEST_F(PhysicsContacts, ACallbackThatDestroysItsOwnObjectOrTheBodyIsSafe) {
    SceneObject& hunter = placed("Hunter", {0, 0}, "Player");
    body(hunter, BodyType::Kinematic);
    hunter.AddComponent<CircleCollider>();
    recorder(hunter);
    BoxCollider& mine = box("Mine", {0, 0}, {1, 1}, "Enemies");
    mine.isTrigger = true;
    recorder(mine.sceneObject()).destroyOtherOnEnter = true;  // destroys the hunter
    steps(1);
    EXPECT_EQ(log, (Log{"1 Hunter TriggerEnter Mine", "1 Mine TriggerEnter Hunter", "1 Mine TriggerExit Hunter"}));
    steps(2);
    EXPECT_EQ(log.size(), 3u);
}

// Two triggers made before the runner, so in each pair the trigger hears its Enter first.
class PhysicsContactPairing : public PhysicsContacts {
protected:
    Recorder& first() { return trigger("T1"); }
    Recorder& second() { return trigger("T2"); }
    void runner() {
        SceneObject& r = placed("Runner", {0, 0}, "Player");
        body(r, BodyType::Kinematic);
        r.AddComponent<CircleCollider>();
        recorder(r);
    }

private:
    Recorder& trigger(const char* name) {
        BoxCollider& t = box(name, {0, 0}, {1, 1}, "Pickup");
        t.isTrigger = true;
        return recorder(t.sceneObject());
    }
};

TEST_F(PhysicsContactPairing, AnEnterThatDestroysTheRunnerLeavesTheOtherTriggerUntold) {
    first().destroyOtherOnEnter = true;
    second();
    runner();
    steps(2);
    EXPECT_EQ(log, (Log{"1 T1 TriggerEnter Runner", "1 T1 TriggerExit Runner"}));
}

TEST_F(PhysicsContactPairing, AnEnterThatDeactivatesItsTriggerSendsTheRunnerNoExit) {
    first().deactivateSelfOnEnter = true;
    second();
    runner();
    steps(2);
    EXPECT_EQ(log, (Log{"1 T1 TriggerEnter Runner", "1 T2 TriggerEnter Runner", "1 Runner TriggerEnter T2",
                        "2 T2 TriggerStay Runner", "2 Runner TriggerStay T2"}));
}

TEST_F(PhysicsContacts, NothingReachesAComponentBeforeItsStart) {
    SceneObject& hunter = placed("Hunter", {0, 0}, "Player");
    body(hunter, BodyType::Kinematic);
    hunter.AddComponent<CircleCollider>();
    steps(1);
    // Made between frames over the hunter: its Start comes before the next fixed step.
    BoxCollider& coin = box("Coin", {0, 0}, {1, 1}, "Pickup");
    coin.isTrigger = true;
    recorder(coin.sceneObject()).noteStart = true;
    steps(1);
    EXPECT_EQ(log, (Log{"1 Coin Start -", "2 Coin TriggerEnter Hunter"}));
}

TEST_F(PhysicsContacts, ADynamicBodyLandingGivesCollisionEnterStayAndExit) {
    recorder(box("Ground", {0, -1}, {10, 2}).sceneObject());
    SceneObject& crate = placed("Crate", {0, 2}, "Default");
    Body& b = body(crate, BodyType::Dynamic);
    crate.AddComponent<BoxCollider>();
    Recorder& crateRecorder = recorder(crate);

    int enterStep = 0;
    for (int i = 0; i < 60 && !enterStep; ++i) {
        steps(1);
        if (!log.empty()) enterStep = static_cast<int>(std::lround(engine.time.fixedTime / 0.02f));
    }
    ASSERT_GT(enterStep, 0);
    EXPECT_EQ(at(enterStep), (Log{std::to_string(enterStep) + " Ground CollisionEnter Crate",
                                  std::to_string(enterStep) + " Crate CollisionEnter Ground"}));
    const Collision& c = crateRecorder.last;
    EXPECT_EQ(c.ownCollider.get(), crate.GetComponent<Collider>());
    EXPECT_EQ(c.body.get(), nullptr);  // the ground has no body
    EXPECT_NEAR(c.normal.x, 0, 1e-5);
    EXPECT_NEAR(c.normal.y, 1, 1e-5);  // from the ground towards the crate
    EXPECT_EQ(c.pointCount, 2);
    EXPECT_LT(c.relativeVelocity.y, -3);  // the speed it landed with, not what the solver left
    steps(1);
    EXPECT_EQ(at(enterStep + 1).size(), 2u);
    EXPECT_NE(at(enterStep + 1)[0].find("CollisionStay"), std::string::npos);

    crate.transform().setPosition({0, 5});  // a teleport away ends the contact
    (void)b;
    steps(1);
    EXPECT_EQ(at(enterStep + 2), (Log{std::to_string(enterStep + 2) + " Ground CollisionExit Crate",
                                      std::to_string(enterStep + 2) + " Crate CollisionExit Ground"}));
}

// A crowd: 640 movers cross a row of 100 static trigger zones, half of them moved by their
// transforms, half by their velocities, every fifth mover a trigger itself (some of those on
// dynamic bodies without gravity, the rest kinematic). Every edge stays
// at least 1/16 unit from every other, so plain interval overlap tells which pairs touch, and the
// callbacks must follow it step by step: exits, then enters, then stays, each list in the order
// of the pair's colliders' creation, the earlier collider told first.
TEST_F(PhysicsContacts, ACrowdOfMoversThroughTriggerZonesGetsEveryCallbackInOrder) {
    ASSERT_TRUE(ProjectSettings::active().collides(layerOf("Default"), layerOf("Default")));
    struct Party {
        std::string name;
        float x, halfWidth, step;  // step: how far it goes in each fixed step
        bool trigger;
        bool dynamic = false;
        SceneObject* object = nullptr;
    };
    std::vector<Party> parties;
    for (int k = 0; k < 100; ++k) parties.push_back({"Z" + std::to_string(k), 2.0f * k, 0.5f, 0, true});
    for (int i = 0; i < 640; ++i) {
        const bool byTransform = i % 2 == 0;
        // Transform movers sit at 1/8 + n/4 with half width 9/32, velocity movers at n/4 with 3/16.
        const float x = -2.0f + (byTransform ? 0.125f : 0.0f) + 0.25f * static_cast<float>((i * 37) % 800);
        parties.push_back({(byTransform ? "T" : "V") + std::to_string(i), x, byTransform ? 0.28125f : 0.1875f,
                           byTransform ? 0.25f : -0.25f, i % 5 == 0, i % 10 == 5});
    }
    for (Party& p : parties) {
        const bool mover = p.step != 0;
        BoxCollider& c = box(p.name.c_str(), {p.x, mover ? 0.0625f : 0.0f}, {2 * p.halfWidth, mover ? 0.5f : 1.0f}, "Default");
        c.isTrigger = p.trigger;
        p.object = &c.sceneObject();
        recorder(*p.object);
        if (!mover) continue;
        Body& b = body(*p.object, p.dynamic ? BodyType::Dynamic : BodyType::Kinematic);
        b.gravityScale = 0;
        if (p.step < 0) b.setVelocity({p.step / kFixed, 0});
    }

    // What the callbacks must say, worked out from the intervals.
    Log expected;
    std::vector<std::pair<size_t, size_t>> before, now;
    auto say = [&](int step, const char* what, const std::pair<size_t, size_t>& pair) {
        const std::string s = std::to_string(step) + " ";
        expected.push_back(s + parties[pair.first].name + " " + what + " " + parties[pair.second].name);
        expected.push_back(s + parties[pair.second].name + " " + what + " " + parties[pair.first].name);
    };
    for (int step = 1; step <= 40; ++step) {
        now.clear();
        auto at = [&](const Party& p) { return p.x + p.step * static_cast<float>(step); };
        for (size_t a = 0; a < parties.size(); ++a)
            for (size_t b = a + 1; b < parties.size(); ++b) {
                const Party &pa = parties[a], &pb = parties[b];
                if ((pa.trigger || pb.trigger) && (pa.step != 0 || pb.step != 0) &&
                    std::abs(at(pa) - at(pb)) < pa.halfWidth + pb.halfWidth)
                    now.emplace_back(a, b);
            }
        std::vector<std::pair<size_t, size_t>> exits, enters, stays;
        std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(exits));
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(enters));
        std::set_intersection(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(stays));
        for (const auto& pair : exits) say(step, "TriggerExit", pair);
        for (const auto& pair : enters) say(step, "TriggerEnter", pair);
        for (const auto& pair : stays) say(step, "TriggerStay", pair);
        before.swap(now);
    }

    for (int step = 1; step <= 40; ++step) {
        for (const Party& p : parties)
            if (p.step > 0) p.object->transform().setPosition({p.x + p.step * static_cast<float>(step), 0.0625f});
        steps(1);
    }
    ASSERT_GT(expected.size(), 10000u);
    const auto [got, want] = std::mismatch(log.begin(), log.end(), expected.begin(), expected.end());
    EXPECT_EQ(log.size(), expected.size());
    EXPECT_TRUE(got == log.end() && want == expected.end())
        << "first difference at " << (got - log.begin()) << ": got \"" << (got == log.end() ? "(end)" : *got)
        << "\", expected \"" << (want == expected.end() ? "(end)" : *want) << "\"";
}

// Closing the engine drops the whole Box2D world at once; the contacts still end as the objects
// go. The zone goes first: it is being destroyed, so only the mover hears the exit.
TEST(PhysicsTeardown, ClosingTheEngineEndsTheContactsWithExits) {
    Log log;
    {
        Engine engine;
        ProjectSettings::install(engine, ProjectSettings::defaults());
        auto party = [&](const char* name, const char* layer, Vec2 size) -> BoxCollider& {
            SceneObject& o = engine.createObject(name);
            o.layer = layerOf(layer);
            auto* box = o.AddComponent<BoxCollider>();
            box->setSize(size);
            o.AddComponent<Recorder>()->log = &log;
            return *box;
        };
        party("Zone", "HidingZone", {2, 2}).isTrigger = true;
        party("Mover", "Player", {1, 1}).sceneObject().AddComponent<Body>()->bodyType = BodyType::Kinematic;
        engine.frame(0.02f);
        ASSERT_EQ(log, (Log{"1 Zone TriggerEnter Mover", "1 Mover TriggerEnter Zone"}));
        log.clear();
    }
    EXPECT_EQ(log, (Log{"1 Mover TriggerExit Zone"}));
}

}  // namespace
}  // namespace physicstest
