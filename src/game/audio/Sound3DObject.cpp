/*
 * Start finds the source, remembers its configured volume and plays the clip; Update then sets the
 * volume again each frame from that remembered value and the effect channel.
 */
#include "game/audio/Sound3DObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"

namespace game {

DUSK_COMPONENT(Sound3DObject);

void Sound3DObject::Describe(engine::TypeBuilder& b) {
    b.field("loop3DSound", &Sound3DObject::loop3DSound).field("ascr", &Sound3DObject::ascr);
}

void Sound3DObject::Start() {
    if (!ascr) ascr = GetComponent<engine::AudioSource>();
    engine::AudioSource* source = ascr.get();
    if (!source) {
        engine::Log::error("Sound3DObject on \"" + sceneObject().name + "\" needs an AudioSource on its object");
        setEnabled(false);
        return;
    }
    // This must be read before the first scaling. Multiplying the live volume each frame would
    // shrink it again and again, and it could not return from 0; from the stored value, 0.8 with
    // effects at 0.5 stays at 0.4.
    sourceVolume_ = source->volume;
    source->volume = sourceVolume_ * SoundManager::SoundVolume();
    source->clip = loop3DSound;
    source->Play();
}

void Sound3DObject::Update() {
    if (auto* source = ascr.get()) source->volume = sourceVolume_ * SoundManager::SoundVolume();
}

}  // namespace game
