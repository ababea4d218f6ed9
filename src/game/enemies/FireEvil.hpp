#pragma once
// A flame crossing the level in a straight line for timeLive seconds. Damage puts it out: back at its
// start, inactive, with its drops; the removal set at start-up still comes.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class TypeBuilder;
}  // namespace engine

namespace game {

class FireEvil : public engine::Component, public ICanTakeDamage {
public:
    float speed = 5;
    float _direction = 1;
    engine::Vec3 old_position;
    engine::AudioClipRef showUpSound;
    engine::AudioClipRef deadSound;
    float timeLive = 5;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    static void Describe(engine::TypeBuilder& b);

private:
    bool out_ = false;
};

}  // namespace game
