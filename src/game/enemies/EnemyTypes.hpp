/*
 * Declares the enemies' enumerations and, for each, a table pairing its enumerators with text. The
 * tables are what ties names to values: toString searches the one for ENEMYSTATE, so an enumerator
 * added without its table row has no name there. They stand after the namespace closes, which is
 * why every entry is fully qualified.
 */
#pragma once
// The configuration enumerations of the enemies; content names them by these spellings.
#include "engine/core/FieldCodec.hpp"

namespace game {

// NONE is the last value here, not 0, so a zero-initialised ATTACKTYPE means RANGE.
enum class ATTACKTYPE { RANGE = 0, MELEE = 1, THROW = 2, CALLMINION = 3, BOMBER = 4, NONE = 5 };
enum class STARTACTION { PATROL = 0, AIMPLAYER = 1, CHASING = 2, STAND = 3 };
enum class DETECTPLAYER { WalkAndCheckAttack = 0, RunAndCheckAttack = 1, RushIntoPlayer = 2, Alarm = 3 };
enum class DISMISSDETECTPLAYER { WalkAndPatrol = 0, RunAndPatrol = 1, Stand = 2 };
// EATING is 8 here but 1 in STARTBEHAVIOR and PLAYERDIEBEHAVIOR; being scoped, the enumerations
// can share a name, and their numbers must not be carried from one to another.
enum class ENEMYSTATE { SPAWNING = 0, IDLE = 1, ATTACK = 2, RUSHINTOPLAYER = 3, WALK = 4, RUN = 5, HIT = 6, DEATH = 7, EATING = 8 };
enum class ENEMYEFFECT { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, EXPLOSION = 4 };
enum class STARTBEHAVIOR { NONE = 0, EATING = 1, BURROWUP = 2, PARACHUTE = 3, JUMPUP = 4 };
enum class DIEBEHAVIOR { NORMAL = 0, BLOWUP = 1, FALLOUT = 2 };
// Zero is ChasePlayer and NONE is 1, unlike ENEMYEFFECT and STARTBEHAVIOR, where NONE is 0.
enum class HITBEHAVIOR { ChasePlayer = 0, NONE = 1, CANKNOCKBACK = 2 };
enum class PLAYERDIEBEHAVIOR { IDLE = 0, EATING = 1 };
enum class ENEMYTYPE { ONGROUND = 0, INWATER = 1, FLY = 2 };

// Returns the table's own text, such as "WALK" for value 4; the enemy trace writes it as the state
// of an Enemy.
const char* toString(ENEMYSTATE state);

}  // namespace game

// In each table the text repeats the enumerator's spelling exactly, including case. Changing a
// text changes what content has to say, even if the enumerator keeps its value.
DUSK_ENUM_NAMES(game::ATTACKTYPE, {"RANGE", game::ATTACKTYPE::RANGE}, {"MELEE", game::ATTACKTYPE::MELEE},
                {"THROW", game::ATTACKTYPE::THROW}, {"CALLMINION", game::ATTACKTYPE::CALLMINION},
                {"BOMBER", game::ATTACKTYPE::BOMBER}, {"NONE", game::ATTACKTYPE::NONE});
DUSK_ENUM_NAMES(game::STARTACTION, {"PATROL", game::STARTACTION::PATROL}, {"AIMPLAYER", game::STARTACTION::AIMPLAYER},
                {"CHASING", game::STARTACTION::CHASING}, {"STAND", game::STARTACTION::STAND});
DUSK_ENUM_NAMES(game::DETECTPLAYER, {"WalkAndCheckAttack", game::DETECTPLAYER::WalkAndCheckAttack},
                {"RunAndCheckAttack", game::DETECTPLAYER::RunAndCheckAttack},
                {"RushIntoPlayer", game::DETECTPLAYER::RushIntoPlayer}, {"Alarm", game::DETECTPLAYER::Alarm});
DUSK_ENUM_NAMES(game::DISMISSDETECTPLAYER, {"WalkAndPatrol", game::DISMISSDETECTPLAYER::WalkAndPatrol},
                {"RunAndPatrol", game::DISMISSDETECTPLAYER::RunAndPatrol}, {"Stand", game::DISMISSDETECTPLAYER::Stand});
// A state missing from this table would show up as "?" in the trace.
DUSK_ENUM_NAMES(game::ENEMYSTATE, {"SPAWNING", game::ENEMYSTATE::SPAWNING}, {"IDLE", game::ENEMYSTATE::IDLE},
                {"ATTACK", game::ENEMYSTATE::ATTACK}, {"RUSHINTOPLAYER", game::ENEMYSTATE::RUSHINTOPLAYER},
                {"WALK", game::ENEMYSTATE::WALK}, {"RUN", game::ENEMYSTATE::RUN}, {"HIT", game::ENEMYSTATE::HIT},
                {"DEATH", game::ENEMYSTATE::DEATH}, {"EATING", game::ENEMYSTATE::EATING});
// SHOKING is spelled the same way in the enumerator and in the text, so content has to use that
// spelling too.
DUSK_ENUM_NAMES(game::ENEMYEFFECT, {"NONE", game::ENEMYEFFECT::NONE}, {"BURNING", game::ENEMYEFFECT::BURNING},
                {"FREEZE", game::ENEMYEFFECT::FREEZE}, {"SHOKING", game::ENEMYEFFECT::SHOKING},
                {"EXPLOSION", game::ENEMYEFFECT::EXPLOSION});
DUSK_ENUM_NAMES(game::STARTBEHAVIOR, {"NONE", game::STARTBEHAVIOR::NONE}, {"EATING", game::STARTBEHAVIOR::EATING},
                {"BURROWUP", game::STARTBEHAVIOR::BURROWUP}, {"PARACHUTE", game::STARTBEHAVIOR::PARACHUTE},
                {"JUMPUP", game::STARTBEHAVIOR::JUMPUP});
DUSK_ENUM_NAMES(game::DIEBEHAVIOR, {"NORMAL", game::DIEBEHAVIOR::NORMAL}, {"BLOWUP", game::DIEBEHAVIOR::BLOWUP},
                {"FALLOUT", game::DIEBEHAVIOR::FALLOUT});
DUSK_ENUM_NAMES(game::HITBEHAVIOR, {"ChasePlayer", game::HITBEHAVIOR::ChasePlayer}, {"NONE", game::HITBEHAVIOR::NONE},
                {"CANKNOCKBACK", game::HITBEHAVIOR::CANKNOCKBACK});
DUSK_ENUM_NAMES(game::PLAYERDIEBEHAVIOR, {"IDLE", game::PLAYERDIEBEHAVIOR::IDLE}, {"EATING", game::PLAYERDIEBEHAVIOR::EATING});
DUSK_ENUM_NAMES(game::ENEMYTYPE, {"ONGROUND", game::ENEMYTYPE::ONGROUND}, {"INWATER", game::ENEMYTYPE::INWATER},
                {"FLY", game::ENEMYTYPE::FLY});
