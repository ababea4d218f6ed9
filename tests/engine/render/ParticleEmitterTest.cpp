// Particle emission: bursts, continuous rate, the emission switch, lifetime, gravity and replay.
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/render/ParticleEmitter.hpp"

namespace {

// Runs emitters for a known number of frames and checks how many particles live, where they start
// and how they move. The table test configures an inactive object, activates it to trigger the
// burst, then stops emission and lets more frames pass before counting. Other tests call Emit
// directly, which needs no burst or rate. Expected values rest on a frame lasting 1/60 second.
// Replay is checked with two separately built engines that share a seed.
struct EmissionCase {
    const char* name;
    int burst;
    float rate;
    float lifetime;
    int maxParticles;
    int framesOn;   // frames before Stop()
    int framesOff;  // frames after it
    int alive;
};

class RenderParticleEmission : public testsupport::EngineTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(RenderParticleEmission, CountsParticlesInFlight) {
    const EmissionCase& c = GetParam();
    engine::SceneObject& o = object("fx");
    o.SetActive(false);  // configured before its first enable, as content would be
    auto* fx = o.AddComponent<engine::ParticleEmitter>();
    fx->burstCount = c.burst;
    fx->rate = c.rate;
    fx->lifetime = c.lifetime;
    fx->maxParticles = c.maxParticles;
    o.SetActive(true);
    frames(c.framesOn);
    // Ends emission only; particles already in flight live on until their lifetime runs out.
    fx->Stop();
    frames(c.framesOff);
    EXPECT_EQ(fx->particleCount(), c.alive);
}

// At 30 per second, 30 frames are half a second and yield 15 particles, which outlive the 30
// frames after the stop. A lifetime of 0.5 is 30 frames, so the rows test 29 and 31 and stay clear
// of rounding at the boundary. The huge rate asks for far more particles per frame than an int can
// count and must still end at the cap of 10.
INSTANTIATE_TEST_SUITE_P(Table, RenderParticleEmission,
                         ::testing::Values(EmissionCase{"BurstOnEnable", 20, 0, 10, 500, 30, 0, 20},
                                           EmissionCase{"ContinuousRate", 0, 30, 10, 500, 60, 0, 30},
                                           EmissionCase{"SwitchedOffStopsEmitting", 0, 30, 10, 500, 30, 30, 15},
                                           EmissionCase{"LifetimeEnds", 20, 0, 0.5f, 500, 31, 0, 0},
                                           EmissionCase{"StillAliveJustBeforeTheEnd", 20, 0, 0.5f, 500, 29, 0, 20},
                                           EmissionCase{"Capped", 50, 30, 10, 10, 60, 0, 10},
                                           EmissionCase{"HugeRateStaysCapped", 0, 1e30f, 10, 10, 5, 0, 10},
                                           EmissionCase{"NoLifetimeNoParticles", 20, 30, 0, 500, 10, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class RenderParticles : public testsupport::EngineTest {};

// A pool activates an effect and only then moves it where it is needed: the burst starts there.
TEST_F(RenderParticles, EnableBurstStartsWhereTheObjectIsAtItsFirstUpdate) {
    engine::SceneObject& o = object("fx");
    o.SetActive(false);
    auto* fx = o.AddComponent<engine::ParticleEmitter>();
    fx->burstCount = 5;
    // Without speed the particles are still at their starting point after the frame that emits
    // them, so positions can be compared exactly.
    fx->speedMin = fx->speedMax = 0;
    fx->lifetime = 10;
    frames(1);
    o.SetActive(true);
    o.transform().setPosition({7, -2, 0});
    frames(1);
    ASSERT_EQ(fx->particleCount(), 5);
    for (const auto& p : fx->particles()) EXPECT_EQ(p.position, (engine::Vec2{7, -2}));
}

TEST_F(RenderParticles, FallUnderGravity) {
    auto* fx = object("fx").AddComponent<engine::ParticleEmitter>();
    fx->speedMin = fx->speedMax = 0;
    fx->gravity = 1;
    fx->lifetime = 10;
    fx->Emit(1);
    frames(30);
    ASSERT_EQ(fx->particleCount(), 1);
    // Gravity is a multiplier on 9.81: after 30 frames, half a second, the velocity is -4.905.
    EXPECT_NEAR(fx->particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_EQ(fx->particles()[0].velocity.x, 0);
}

TEST_F(RenderParticles, StartInsideTheirRadiusAndConeAtTheirSpeed) {
    engine::SceneObject& o = object("fx");
    o.transform().setPosition({3, 4, 0});
    auto* fx = o.AddComponent<engine::ParticleEmitter>();
    fx->radius = 0.5f;
    fx->angle = 90;
    fx->spread = 60;
    fx->speedMin = 2;
    fx->speedMax = 3;
    // Starting values are random, so many are sampled, and no frame runs before they are checked.
    fx->Emit(200);
    for (const auto& p : fx->particles()) {
        EXPECT_LE(engine::Vec2::distance(p.position, {3, 4}), 0.5f + 1e-5f);
        const float speed = p.velocity.length();
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 3 + 1e-4f);
        // The spread is the full width of the cone, so 60 allows 30 degrees to either side of
        // straight up, which is angle 90.
        EXPECT_LE(engine::math::angle(p.velocity, {0, 1}), 30 + 1e-3f);
    }
}

// Builds its own engine and seeds it before the emitter exists, so both runs draw the same random
// sequence. The particles are returned by value because the engine is destroyed on return.
std::vector<engine::ParticleEmitter::Particle> runOnce() {
    engine::Engine engine;
    engine.random.seed(42);
    engine::SceneObject& o = engine.createObject("fx");
    o.SetActive(false);
    auto* fx = o.AddComponent<engine::ParticleEmitter>();
    fx->burstCount = 10;
    fx->rate = 20;
    fx->lifetime = 5;
    fx->gravity = 0.3f;
    o.SetActive(true);
    for (int i = 0; i < 40; ++i) engine.frame(1.0f / 60);
    return fx->particles();
}

TEST(RenderParticleReplay, SameSeedSameParticles) {
    const auto a = runOnce(), b = runOnce();
    // Fatal on a mismatch, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
    }
}

TEST_F(RenderParticles, CloneStartsWithoutTheOriginalsParticles) {
    auto* fx = object("fx").AddComponent<engine::ParticleEmitter>();
    fx->lifetime = 10;
    fx->Emit(5);
    engine::SceneObject& copy = engine.Instantiate(fx->sceneObject());
    auto* clone = copy.GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(clone, nullptr);
    // Settings are copied but particles in flight are not; this is checked before any frame could
    // emit new ones.
    EXPECT_EQ(clone->particleCount(), 0);
    EXPECT_EQ(clone->lifetime, 10);
}

class RenderParticleDrawing : public rendertest::RenderFixture {};

TEST_F(RenderParticleDrawing, SquaresInTheirColour) {
    auto* fx = object("fx").AddComponent<engine::ParticleEmitter>();
    fx->speedMin = fx->speedMax = 0;
    fx->lifetime = 10;
    fx->startSize = fx->endSize = 0.5f;
    fx->startColor = fx->endColor = {0, 1, 1, 1};
    fx->Emit(1);
    const auto frame = draw();
    // A square of size 0.5 reaches 0.25 from its centre, so 0.2 is inside and 0.3 is background.
    // Equal start and end values make the result independent of the particle's age.
    EXPECT_EQ(at(frame, {0.2f, -0.2f}), rendertest::argb(0, 255, 255));
    EXPECT_EQ(at(frame, {0.3f, 0}), rendertest::kBlack);
}

}  // namespace
