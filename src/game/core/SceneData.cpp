/*
 * Registers the members of a story panel with the record codec by name; a member not listed is
 * left out.
 */
#include "game/core/SceneData.hpp"

#include "engine/core/TypeBuilder.hpp"

DUSK_RECORD_MEMBERS(game::SceneData, DUSK_MEMBER(game::SceneData, message), DUSK_MEMBER(game::SceneData, sceneLengthTime),
                    DUSK_MEMBER(game::SceneData, stopBackgroundMusic), DUSK_MEMBER(game::SceneData, activeObj),
                    DUSK_MEMBER(game::SceneData, sound))
