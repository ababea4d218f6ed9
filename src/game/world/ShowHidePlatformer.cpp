/*
 * A countdown advances an index around the platform list, and Show applies that index to the whole
 * list at once. Start uses the same path, so the first pair appears, with its sound, before any
 * time has passed.
 */
#include "game/world/ShowHidePlatformer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"

namespace game {

DUSK_COMPONENT(ShowHidePlatformer);

void ShowHidePlatformer::Describe(engine::TypeBuilder& b) {
    b.field("sound", &ShowHidePlatformer::sound)
        .field("platformers", &ShowHidePlatformer::platformers)
        .field("showTime", &ShowHidePlatformer::showTime)
        .field("ASource", &ShowHidePlatformer::ASource)
        .field("isStop", &ShowHidePlatformer::isStop);
}

void ShowHidePlatformer::Start() {
    timer = showTime;
    current = 0;
    Show(0);
}

void ShowHidePlatformer::Update() {
    if (isStop || platformers.empty()) return;
    timer -= engine().time.deltaTime;
    if (timer > 0) return;
    // Restarts in full, so a long frame advances one platform at most.
    timer = showTime;
    current = (current + 1) % static_cast<int>(platformers.size());
    Show(current);
}

void ShowHidePlatformer::Show(int index) {
    const int n = static_cast<int>(platformers.size());
    if (n == 0) return;  // nothing to show
    // Wraps around: with four platforms, index 0 shows 0 and 3. A single platform is its own
    // predecessor and stays on.
    const int previous = index == 0 ? n - 1 : index - 1;
    for (int i = 0; i < n; ++i)
        if (engine::SceneObject* platform = platformers[i].get()) platform->SetActive(i == index || i == previous);
    if (engine::AudioSource* source = ASource.get())
        if (auto* manager = SoundManager::Instance.get()) manager->PlaySound(sound, source, 1);
}

}  // namespace game
