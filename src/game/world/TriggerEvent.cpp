/*
 * Registers the base trigger, whose contact handler does nothing unless overridden.
 */
#include "game/world/TriggerEvent.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(TriggerEvent);

}  // namespace game
