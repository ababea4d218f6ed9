/*
 * Registers the character number and the five portraits with the record codec, member by member.
 */
#include "game/ui/PlayerImage.hpp"

DUSK_RECORD_MEMBERS(game::PlayerImage, DUSK_MEMBER(game::PlayerImage, ID), DUSK_MEMBER(game::PlayerImage, Normal),
                    DUSK_MEMBER(game::PlayerImage, Cry), DUSK_MEMBER(game::PlayerImage, Sad),
                    DUSK_MEMBER(game::PlayerImage, Smile), DUSK_MEMBER(game::PlayerImage, Angry))
