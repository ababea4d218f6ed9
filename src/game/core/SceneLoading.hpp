#pragma once
// The one background load with progress that the splash, the home screen, the level menus and the
// story scenes share: the load starts at once; every frame until the switch, progress is the
// engine's figure over 0.9, clamped to 0 ... 1, shown on the slider and as a whole percentage
// followed by "%" (both optional). The routine's owner goes with the old scene when the switch
// happens, which ends it.
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class Engine;
}

namespace game {

// The share of a load shown to the player, 0 ... 1, from the engine's progress figure (which stops
// at 0.9 until the switch).
float LoadingShare(float progress);
// The share as the whole percentage the loading text shows: 0.45 reads "50%", 0.9 "100%".
std::string LoadingText(float progress);

// Returns at once when the load cannot start (the scene manager has logged why) or has failed.
engine::Routine LoadSceneWithProgress(engine::Engine& engine, std::string scene, engine::Ref<engine::Slider> slider,
                                      engine::Ref<engine::Text> progressText);

}  // namespace game
