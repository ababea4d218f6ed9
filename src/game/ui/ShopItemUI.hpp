#pragma once
// A shop row that sells an amount of one thing (darts, lives) for coins, or gives coins for a
// rewarded video. Refusals play the not-enough-coins sound and take nothing.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class ShopItemUI : public engine::Component {
public:
    enum class ITEM_TYPE { buyDart = 0, watchVideo = 4, buyLive = 5 };
    static constexpr int kLivesLimit = 100;

    ITEM_TYPE itemType = ITEM_TYPE::buyDart;
    int rewarded = 100;
    float price = 100;
    engine::Ref<engine::SceneObject> watchVideocontainer;
    engine::AudioClipRef soundRewarded;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<engine::Text> rewardedTxt;
    engine::Ref<engine::Text> rewardTimeCountDownTxt;

    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    void Buy();
    // The video's reward: `rewarded` coins.
    void RewardSuccess();
    void UpdateStatus();
};

}  // namespace game

DUSK_ENUM_NAMES(game::ShopItemUI::ITEM_TYPE, {"buyDart", game::ShopItemUI::ITEM_TYPE::buyDart},
                {"watchVideo", game::ShopItemUI::ITEM_TYPE::watchVideo}, {"buyLive", game::ShopItemUI::ITEM_TYPE::buyLive});
