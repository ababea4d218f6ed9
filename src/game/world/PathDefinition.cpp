/*
 * Registers the component type; its Describe publishes no fields.
 */
#include "game/world/PathDefinition.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(PathDefinition);

}  // namespace game
