#pragma once
// A monster carried up and down by a path mover: the first damage ends it in an effect, with its drops.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MonsterUpDown : public engine::Component, public ICanTakeDamage {
public:
    engine::Ref<engine::SceneObject> destroyFX;
    engine::AudioClipRef deadSound;

    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

private:
    bool dead_ = false;
};

}  // namespace game
