#pragma once
// Two button actions of the settings screen: erase all progress, or unlock every level and world.
// Each reloads the scene so it shows the new state.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SoundManager;

class ResetData : public engine::Component {
public:
    // The scene's SoundManager, found before the first frame.
    engine::Ref<SoundManager> soundManager;

    void Start() override;
    void Reset();
    void UnlockAll();
    static void Describe(engine::TypeBuilder& b);

private:
    void reloadWithClick();
};

}  // namespace game
