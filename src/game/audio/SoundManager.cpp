/*
 * The static calls look up Instance and pass a clip to PlaySound, which decides by channel: the
 * music source swaps its clip and restarts, while another source gets a one-shot. Awake creates
 * both sources without looking at the player's switches, so ApplySwitches has to run afterwards to
 * silence a channel that is switched off. The volumes of the two sources are shared state: looping
 * sounds elsewhere read SoundVolume to follow the effect switch.
 */
#include "game/audio/SoundManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(SoundManager);

void SoundManager::Describe(engine::TypeBuilder& b) {
    b.field("beginSoundInMainMenu", &SoundManager::beginSoundInMainMenu)
        .field("musicsMenu", &SoundManager::musicsMenu)
        .field("musicMenuVolume", &SoundManager::musicMenuVolume)
        .field("musicWorldChoose", &SoundManager::musicWorldChoose)
        .field("musicLevelChoose", &SoundManager::musicLevelChoose)
        .field("musicsGame", &SoundManager::musicsGame)
        .field("musicsGameVolume", &SoundManager::musicsGameVolume)
        .field("musicFinishPanel", &SoundManager::musicFinishPanel)
        .field("soundPurchased", &SoundManager::soundPurchased)
        .field("soundUpgrade", &SoundManager::soundUpgrade)
        .field("soundNotEnoughCoin", &SoundManager::soundNotEnoughCoin)
        .field("soundClick", &SoundManager::soundClick)
        .field("soundGamefinish", &SoundManager::soundGamefinish)
        .field("soundGameover", &SoundManager::soundGameover)
        .field("soundCheckpoint", &SoundManager::soundCheckpoint)
        .field("soundCheckpointVolume", &SoundManager::soundCheckpointVolume)
        .field("soundTimeLess", &SoundManager::soundTimeLess)
        .field("soundTimeLessVolume", &SoundManager::soundTimeLessVolume)
        .field("soundTimeUp", &SoundManager::soundTimeUp)
        .field("soundTimeUpVolume", &SoundManager::soundTimeUpVolume);
}

void SoundManager::Awake() {
    Instance = this;
    auto* music = sceneObject().AddComponent<engine::AudioSource>();
    music->loop = true;
    // The same 0.5 that MusicVolume reports when there is no music channel and the switch is on;
    // change them together.
    music->volume = 0.5f;
    musicAudio = music;
    soundFx = sceneObject().AddComponent<engine::AudioSource>();
}

float SoundManager::MusicVolume() {
    const SoundManager* manager = Instance.get();
    const engine::AudioSource* music = manager ? manager->musicAudio.get() : nullptr;
    if (!music) return GlobalValue::isMusic ? 0.5f : 0.0f;
    return music->volume;
}

void SoundManager::MusicVolume(float volume) {
    if (SoundManager* manager = Instance.get())
        if (auto* music = manager->musicAudio.get()) music->volume = volume;
}

float SoundManager::SoundVolume() {
    const SoundManager* manager = Instance.get();
    const engine::AudioSource* effects = manager ? manager->soundFx.get() : nullptr;
    // Looping sounds multiply their own volume by this result, so without a manager the switch
    // alone decides whether they are heard.
    if (!effects) return GlobalValue::isSound ? 1.0f : 0.0f;
    return effects->volume;
}

void SoundManager::SoundVolume(float volume) {
    if (SoundManager* manager = Instance.get())
        if (auto* effects = manager->soundFx.get()) effects->volume = volume;
}

void SoundManager::PlaySfx(const Clip& clip) { PlaySfx(clip, 1.0f); }

void SoundManager::PlaySfx(const Clip& clip, float volume) {
    if (SoundManager* manager = Instance.get()) manager->PlaySound(clip, manager->soundFx.get(), volume);
}

void SoundManager::PlaySfx(const std::vector<Clip>& clips) { PlaySfx(clips, 1.0f); }

void SoundManager::PlaySfx(const std::vector<Clip>& clips, float volume) {
    SoundManager* manager = Instance.get();
    if (!manager || clips.empty()) return;
    // The upper bound has to be exclusive, as the pick is used as an index unchecked: three clips
    // allow 0, 1 and 2.
    const int pick = manager->engine().random.range(0, static_cast<int>(clips.size()));
    manager->PlaySound(clips[pick], manager->soundFx.get(), volume);
}

void SoundManager::PlayMusic(const Clip& clip, bool loop) {
    SoundManager* manager = Instance.get();
    if (!manager) return;
    // Set before PlaySound starts the clip. The flag stays on the channel until this overload is
    // called again.
    if (auto* music = manager->musicAudio.get()) music->loop = loop;
    manager->PlaySound(clip, manager->musicAudio.get());
}

// The type of the second argument picks the overload: a bool sets looping, while a float leaves
// looping as it was.
void SoundManager::PlayMusic(const Clip& clip, float volume) {
    if (SoundManager* manager = Instance.get()) manager->PlaySound(clip, manager->musicAudio.get(), volume);
}

void SoundManager::PlayGameMusic() {
    if (SoundManager* manager = Instance.get())
        manager->PlaySound(manager->musicsGame, manager->musicAudio.get(), manager->musicsGameVolume);
}

void SoundManager::ResetMusic() {
    SoundManager* manager = Instance.get();
    engine::AudioSource* music = manager ? manager->musicAudio.get() : nullptr;
    // A restart touches neither the volume nor the loop flag, so music that is switched off starts
    // over silently.
    if (music) music->Play();  // Play restarts a clip that is playing
}

void SoundManager::Click() {
    if (SoundManager* manager = Instance.get()) manager->PlaySound(manager->soundClick, manager->soundFx.get(), 1.0f);
}

void SoundManager::ApplySwitches() {
    // This only silences. A switch that is on leaves its channel's volume alone, so calling this
    // again does not bring a channel back.
    if (!GlobalValue::isSound) SoundVolume(0);
    if (!GlobalValue::isMusic) MusicVolume(0);
}

void SoundManager::TurnSound() {
    // Flipped before the volume is chosen, since the next line reads the new state. The switch
    // changes even when there is no manager to act on.
    GlobalValue::isSound = !GlobalValue::isSound;
    SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

void SoundManager::TurnMusic() {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    const SoundManager* manager = Instance.get();
    // The volume from before switching off is not remembered: music that the finish panel raised
    // to 1 comes back at 0.5 with the default musicsGameVolume.
    MusicVolume(GlobalValue::isMusic && manager ? manager->musicsGameVolume : 0.0f);
}

void SoundManager::PlayFinishPanelMusic() {
    SoundManager* manager = Instance.get();
    if (!manager) return;
    if (GlobalValue::isMusic) MusicVolume(1);
    // The clip starts even with music switched off, only silently, so switching music on during
    // the panel lets it be heard. It plays once, without looping.
    PlayMusic(manager->musicFinishPanel, false);
}

void SoundManager::PlaySound(const Clip& clip, engine::AudioSource* channel) {
    PlaySound(clip, channel, 1.0f);
}

void SoundManager::PlaySound(const Clip& clip, engine::AudioSource* channel, float volume) {
    // An unset clip is dropped before the channel is touched, so it does not cut off the music
    // that is playing.
    if (!clip || !channel) return;
    // The channel is compared with this manager's own music source; a source belonging to another
    // object takes the one-shot path.
    if (channel == musicAudio.get()) {
        channel->clip = clip;
        channel->Play();
        return;
    }
    // The effect channel's volume is the one-shot factor, so the sound switch silences every effect.
    const engine::AudioSource* effects = soundFx.get();
    // Effects at 1 and a volume of 0.5 pass a factor of 0.5. Without an effect channel the factor
    // is 0, so one-shots on other sources are silent too.
    channel->PlayOneShot(clip, (effects ? effects->volume : 0.0f) * volume);
}

void SoundManager::PauseMusic(bool isPause) {
    // Mute is separate from volume, so a volume set during the pause is kept and nothing has to be
    // restored afterwards.
    if (auto* music = musicAudio.get()) music->mute = isPause;
}

}  // namespace game
