#pragma once
// The scene's two audio channels: music (one clip, replaced on demand) and effects (overlapping
// one-shots), with the scene's clips. Every scene brings its own; the newest is the Instance. The
// static calls act on the Instance and do nothing without one.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SoundManager : public engine::Component {
public:
    using Clip = engine::AudioClipRef;

    static inline engine::Ref<SoundManager> Instance;

    Clip beginSoundInMainMenu;
    Clip musicsMenu;
    float musicMenuVolume = 0.5f;
    Clip musicWorldChoose;
    Clip musicLevelChoose;
    Clip musicsGame;
    float musicsGameVolume = 0.5f;
    Clip musicFinishPanel;
    Clip soundPurchased;
    Clip soundUpgrade;
    Clip soundNotEnoughCoin;
    Clip soundClick;
    Clip soundGamefinish;
    Clip soundGameover;
    // Created on this object when it wakes.
    engine::Ref<engine::AudioSource> musicAudio;
    engine::Ref<engine::AudioSource> soundFx;
    Clip soundCheckpoint;
    float soundCheckpointVolume = 0.5f;
    Clip soundTimeLess;
    float soundTimeLessVolume = 0.5f;
    Clip soundTimeUp;
    float soundTimeUpVolume = 0.5f;

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);

    // Channel volumes. Without an instance they read what the switches give a new channel
    // (music 0.5 or 0, effects 1 or 0) and writes do nothing.
    static float MusicVolume();
    static void MusicVolume(float volume);
    static float SoundVolume();
    static void SoundVolume(float volume);

    static void PlaySfx(const Clip& clip);
    static void PlaySfx(const Clip& clip, float volume);
    // One clip picked at random; nothing for an empty list.
    static void PlaySfx(const std::vector<Clip>& clips);
    static void PlaySfx(const std::vector<Clip>& clips, float volume);
    static void PlayMusic(const Clip& clip, bool loop);
    // The volume does not reach the music channel.
    static void PlayMusic(const Clip& clip, float volume);
    static void PlayGameMusic();
    // The current music starts again from its beginning.
    static void ResetMusic();
    static void Click();

    // The player's switches (GlobalValue::isSound / isMusic), for the menus: apply them to a fresh
    // scene, or flip one and set its channel (music comes back at musicsGameVolume).
    static void ApplySwitches();
    static void TurnSound();
    static void TurnMusic();
    // The level-finish music at full volume, unless the player has switched music off.
    static void PlayFinishPanelMusic();

    // On the music channel: `clip` replaces the music from its beginning. On any other channel:
    // a one-shot over what plays, scaled by the effect channel's volume (and `volume`).
    void PlaySound(const Clip& clip, engine::AudioSource* channel);
    void PlaySound(const Clip& clip, engine::AudioSource* channel, float volume);
    // Mutes the music without stopping it: unpaused, it is heard from where it has got to.
    void PauseMusic(bool isPause);
};

}  // namespace game
