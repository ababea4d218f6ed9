#pragma once
// One line of a conversation: who speaks (left or right), the two portraits, the words and a sound.
#include <string>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/RecordCodec.hpp"
#include "engine/render/SpriteRef.hpp"

namespace game {

struct Dialogs {
    engine::SpriteRef leftIcon;
    engine::SpriteRef rightIcon;
    bool isLeftFirst = false;
    std::string messages;
    engine::AudioClipRef soundMessages;
};

}  // namespace game

DUSK_RECORD(game::Dialogs);
