#pragma once
// An upgrade row of the shop: bought in steps (a price and a power each), shown as a row of dots,
// the next step's price, or "MAX" once every step is bought. The stored power is what play reads
// (extra melee and dart damage, a larger dart stock, a shorter dash cool-down).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/UpgradeValue.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

// The name of each value is its key in the settings store.
enum class UPGRADE_ITEM_TYPE { sword = 0, dart = 1, dartHoler = 2, shield = 3, doggeRecharge = 4 };

std::string_view toString(UPGRADE_ITEM_TYPE type);

class UpgradeItemUI : public engine::Component {
public:
    UPGRADE_ITEM_TYPE upgradeType = UPGRADE_ITEM_TYPE::sword;
    std::string itemName = "ITEM NAME";
    int maxUpgrade = 0;
    std::vector<UpgradeValue> itemUpgrade;
    std::vector<engine::Ref<engine::Image>> upgradeDots;
    engine::SpriteRef dotImageOn;
    engine::SpriteRef dotImageOff;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> extraTxt;
    engine::Ref<engine::Text> coinTxt;
    int coinPrice = 1;
    engine::Ref<engine::Button> upgradeButton;
    int nextUpgradeLevel = 0;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    // Buys the next step; past the last step it does nothing.
    void Upgrade();
    void Refresh();
};

}  // namespace game

DUSK_ENUM_NAMES(game::UPGRADE_ITEM_TYPE, {"sword", game::UPGRADE_ITEM_TYPE::sword}, {"dart", game::UPGRADE_ITEM_TYPE::dart},
                {"dartHoler", game::UPGRADE_ITEM_TYPE::dartHoler}, {"shield", game::UPGRADE_ITEM_TYPE::shield},
                {"doggeRecharge", game::UPGRADE_ITEM_TYPE::doggeRecharge});
