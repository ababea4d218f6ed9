#pragma once
// What a bumped block or a broken treasure becomes after its last hit.
#include "engine/core/FieldCodec.hpp"

namespace game {

// Block: Destroyable breaks, Rocky stays as a spent block. BrokenTreasure: Destroyable breaks,
// ChangeSprite (the same value as Rocky) stays with its broken face.
enum class BlockTyle { Destroyable = 0, Rocky = 1, ChangeSprite = 1 };

}  // namespace game

DUSK_ENUM_NAMES(game::BlockTyle, {"Destroyable", game::BlockTyle::Destroyable}, {"Rocky", game::BlockTyle::Rocky},
                {"ChangeSprite", game::BlockTyle::ChangeSprite});
