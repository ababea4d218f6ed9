/*
 * Finds a state's name by scanning the ENEMYSTATE name table, with "?" for values not listed.
 */
#include "game/enemies/EnemyTypes.hpp"

namespace game {

const char* toString(ENEMYSTATE state) {
    for (const auto& [name, value] : engine::EnumNames<ENEMYSTATE>::names())
        if (value == state) return name.data();
    return "?";
}

}  // namespace game
