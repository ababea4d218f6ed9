/*
 * Registers both limit corners as content fields and publishes the component through Instance on
 * Awake.
 */
#include "game/core/LevelLimits.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(LevelLimits);

void LevelLimits::Describe(engine::TypeBuilder& b) {
    b.field("_min", &LevelLimits::_min).field("_max", &LevelLimits::_max);
}

void LevelLimits::Awake() { Instance = this; }

}  // namespace game
