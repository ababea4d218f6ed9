/*
 * Registers a step's price and power with the record codec.
 */
#include "game/ui/UpgradeValue.hpp"

DUSK_RECORD_MEMBERS(game::UpgradeValue, DUSK_MEMBER(game::UpgradeValue, price), DUSK_MEMBER(game::UpgradeValue, power))
