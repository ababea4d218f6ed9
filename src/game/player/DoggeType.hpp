#pragma once
// How a dash treats enemies: pass over them (collision layer "IgnoreAll", hits ignored) or meet
// them (layer unchanged, hits count).
#include "engine/core/FieldCodec.hpp"

namespace game {

enum class DoggeType { OverObject = 0, HitObject = 1 };

}  // namespace game

DUSK_ENUM_NAMES(game::DoggeType, {"OverObject", game::DoggeType::OverObject}, {"HitObject", game::DoggeType::HitObject});
