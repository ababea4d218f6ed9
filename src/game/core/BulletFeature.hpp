#pragma once
// The effect a hit carries, for weapons and for whatever takes the hit.
#include "engine/core/FieldCodec.hpp"

namespace game {

enum class BulletFeature { Normal = 0, Explosion = 1, Shocking = 2 };

}  // namespace game

DUSK_ENUM_NAMES(game::BulletFeature, {"Normal", game::BulletFeature::Normal},
                {"Explosion", game::BulletFeature::Explosion}, {"Shocking", game::BulletFeature::Shocking});
