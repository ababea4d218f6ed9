#pragma once
// A piece of debris from a broken block: flung with a random push and spin, solid after a short
// moment, then fading out and removed.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class BlockDestroyEffect : public engine::Component {
public:
    engine::Vec2 forceMin, forceMax;
    float torqueMin = 100;
    float torqueMax = 1000;
    float timeToLive = 2;
    float delayToCollision = 0.1f;
    float alpha = 1;
    engine::Color color;
    engine::Ref<engine::Body> rig;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::SpriteRenderer> rend;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
