/*
 * Lists the five members of a conversation line for the engine's record codec.
 */
#include "game/ui/Dialogs.hpp"

DUSK_RECORD_MEMBERS(game::Dialogs, DUSK_MEMBER(game::Dialogs, leftIcon), DUSK_MEMBER(game::Dialogs, rightIcon),
                    DUSK_MEMBER(game::Dialogs, isLeftFirst), DUSK_MEMBER(game::Dialogs, messages),
                    DUSK_MEMBER(game::Dialogs, soundMessages))
