#pragma once
// Platforms that appear in turn: every `showTime` seconds the next one appears and the one two back
// goes, so two neighbours are always present.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class ShowHidePlatformer : public engine::Component {
public:
    engine::AudioClipRef sound;
    std::vector<engine::Ref<engine::SceneObject>> platformers;
    float showTime = 1;
    float timer = 0;
    int current = 0;
    engine::Ref<engine::AudioSource> ASource;
    bool isStop = false;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

private:
    void Show(int index);
};

}  // namespace game
