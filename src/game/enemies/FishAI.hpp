#pragma once
// A fish that dies at the first damage: an effect turned as it was, a sound, its drops, gone at once.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class FishAI : public engine::Component, public ICanTakeDamage {
public:
    engine::Ref<engine::SceneObject> DestroyEffect;
    engine::AudioClipRef deadSound;
    float deadSoundVolume = 0.5f;

    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

private:
    bool dead_ = false;
};

}  // namespace game
