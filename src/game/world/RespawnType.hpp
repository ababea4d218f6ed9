#pragma once
// When a fallen or dropped level object returns to its place: after the character's next continue,
// or on its own after a delay.
#include "engine/core/FieldCodec.hpp"

namespace game {

enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

}  // namespace game

DUSK_ENUM_NAMES(game::RespawnType, {"PlayerDead", game::RespawnType::PlayerDead},
                {"AfterTime", game::RespawnType::AfterTime});
