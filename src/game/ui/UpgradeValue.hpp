#pragma once
// One step of an upgrade: what it costs and the power it gives (which replaces the previous step's).
#include "engine/core/RecordCodec.hpp"

namespace game {

struct UpgradeValue {
    int price = 100;
    float power = 1;
};

}  // namespace game

DUSK_RECORD(game::UpgradeValue);
