#pragma once
// A character's portraits for conversations, by its character number.
#include "engine/core/RecordCodec.hpp"
#include "engine/render/SpriteRef.hpp"

namespace game {

struct PlayerImage {
    int ID = 0;
    engine::SpriteRef Normal;
    engine::SpriteRef Cry;
    engine::SpriteRef Sad;
    engine::SpriteRef Smile;
    engine::SpriteRef Angry;
};

}  // namespace game

DUSK_RECORD(game::PlayerImage);
