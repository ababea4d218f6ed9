#pragma once
// One panel of a story comic: its caption, how long it stays, its sound, whether the music stops,
// and an object it shows.
#include <string>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/RecordCodec.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
}

namespace game {

struct SceneData {
    std::string message;
    float sceneLengthTime = 3;
    bool stopBackgroundMusic = false;
    engine::Ref<engine::SceneObject> activeObj;
    engine::AudioClipRef sound;
};

}  // namespace game

DUSK_RECORD(game::SceneData);
