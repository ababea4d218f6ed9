#pragma once
// Something that chases the runner: while the level plays it advances along its own x axis with a
// looping engine sound; otherwise it stands silent. A continue puts it back at its start, inactive.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/IListener.hpp"

namespace engine {
class TypeBuilder;
}  // namespace engine

namespace game {

class SimpleChasePlayer : public engine::Component, public IListener {
public:
    float speed = 10;
    engine::AudioClipRef soundShowUp;
    engine::Ref<engine::SpriteRenderer> image;
    engine::Vec3 originalPos;
    engine::AudioClipRef sound;
    engine::Ref<engine::AudioSource> EngineAudio;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void IOnRespawn() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
