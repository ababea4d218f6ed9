/*
 * Drives the object along its right vector during play, accompanied by a looping sound that is
 * muted rather than stopped. Awake stores the start position and creates the audio source;
 * LateUpdate then moves the body and sets the volume each frame, and IOnRespawn puts the body back
 * at the stored position.
 */
#include "game/enemies/SimpleChasePlayer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/MMFade.hpp"
#include "game/core/GameManager.hpp"

namespace game {

DUSK_COMPONENT(SimpleChasePlayer);

void SimpleChasePlayer::Describe(engine::TypeBuilder& b) {
    b.field("speed", &SimpleChasePlayer::speed)
        .field("soundShowUp", &SimpleChasePlayer::soundShowUp)
        .field("image", &SimpleChasePlayer::image)
        .field("sound", &SimpleChasePlayer::sound)
        .op("IOnRespawn", &SimpleChasePlayer::IOnRespawn);
}

static bool levelPlaying() {
    const GameManager* level = GameManager::Instance.get();
    return level && level->State() == GameState::Playing;
}

void SimpleChasePlayer::Awake() {
    originalPos = transform().position();
    auto* source = sceneObject().AddComponent<engine::AudioSource>();
    source->clip = sound;
    source->loop = true;
    // Silent until LateUpdate raises it to 0.8 during play, so the loop can already run without
    // being heard.
    source->volume = 0;
    // A loop asked for while the chaser is inactive would be lost: it starts whenever it is enabled.
    source->playOnAwake = true;
    source->Play();
    EngineAudio = source;
}

void SimpleChasePlayer::OnEnable() {
    // Enabling outside play skips both the fade-in and the appearance sound.
    if (!levelPlaying()) return;
    StartRoutine(MMFade::FadeSprite(image, 0.2f, {1, 1, 1, 1}));
    if (SoundManager* manager = SoundManager::Instance.get()) manager->PlaySound(soundShowUp, manager->soundFx.get());
}

void SimpleChasePlayer::LateUpdate() {
    const bool playing = levelPlaying();
    // Scaled by frame time: speed 10 over a 0.02 s frame gives 0.2 units.
    if (playing) transform().translate(transform().right() * (speed * engine().time.deltaTime));
    if (auto* loop = EngineAudio.get()) loop->volume = playing ? 0.8f : 0.0f;
}

void SimpleChasePlayer::IOnRespawn() {
    transform().setPosition(originalPos);
    sceneObject().SetActive(false);
    if (auto* loop = EngineAudio.get()) loop->Play();
}

}  // namespace game
