#pragma once
// A looping sound on this object's own audio source (looping comes from that source's settings). Its
// volume follows the effect channel's, so the sound switch silences it too.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Sound3DObject : public engine::Component {
public:
    engine::AudioClipRef loop3DSound;
    // The source on this object; found there when not set.
    engine::Ref<engine::AudioSource> ascr;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

private:
    float sourceVolume_ = 1;  // the source's own volume before the switch scales it
};

}  // namespace game
