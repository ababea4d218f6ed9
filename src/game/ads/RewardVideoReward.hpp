#pragma once
// A button that gives coins for a watched rewarded video.
#include "engine/core/Component.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class RewardVideoReward : public engine::Component {
public:
    int rewardAmount = 100;

    static void Describe(engine::TypeBuilder& b);
    void ShowRewardVideo();
    // Coins += rewardAmount (saturating), with the purchase sound.
    void RewardSuccess();
};

}  // namespace game
