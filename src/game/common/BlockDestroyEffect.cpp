/*
 * Start finds the components, switches the collider off and launches the body. Update then runs
 * two independent countdowns: one turns the collider back on, the other begins a fade that ends in
 * destroying the object. A missing component only skips its own step.
 */
#include "game/common/BlockDestroyEffect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(BlockDestroyEffect);

namespace {
constexpr float kFadeStep = 0.05f;  // of the remaining alpha, per frame
// The fade shrinks alpha by a fraction and so only approaches 0; this threshold is what ends it.
constexpr float kGoneBelow = 0.05f;
}  // namespace

void BlockDestroyEffect::Describe(engine::TypeBuilder& b) {
    b.field("forceMin", &BlockDestroyEffect::forceMin)
        .field("forceMax", &BlockDestroyEffect::forceMax)
        .field("torqueMin", &BlockDestroyEffect::torqueMin)
        .field("torqueMax", &BlockDestroyEffect::torqueMax)
        .field("timeToLive", &BlockDestroyEffect::timeToLive)
        .field("delayToCollision", &BlockDestroyEffect::delayToCollision);
}

void BlockDestroyEffect::Start() {
    if (!rig) rig = GetComponent<engine::Body>();
    if (!col) col = GetComponent<engine::Collider>();
    if (!rend) rend = GetComponent<engine::SpriteRenderer>();
    if (engine::Collider* c = col.get()) c->setEnabled(false);
    // The starting colour is kept so that the fade changes alpha alone.
    if (const engine::SpriteRenderer* r = rend.get()) color = r->color;
    engine::Random& random = engine().random;
    if (engine::Body* body = rig.get()) {
        body->setVelocity({random.range(forceMin.x, forceMax.x), random.range(forceMin.y, forceMax.y)});
        body->AddTorque(random.range(torqueMin, torqueMax));
    }
}

void BlockDestroyEffect::Update() {
    const float dt = engine().time.deltaTime;
    timeToLive -= dt;
    delayToCollision -= dt;
    if (delayToCollision <= 0)
        if (engine::Collider* c = col.get(); c && !c->enabled()) c->setEnabled(true);
    if (timeToLive > 0) return;
    // Alpha goes 1, 0.95, 0.9025 and so on, dropping below 0.05 after 59 frames, about a second at
    // 60 frames per second.
    alpha += (0 - alpha) * kFadeStep;
    if (engine::SpriteRenderer* r = rend.get()) r->color = {color.r, color.g, color.b, alpha};
    if (alpha < kGoneBelow) engine().Destroy(&sceneObject());
}

}  // namespace game
