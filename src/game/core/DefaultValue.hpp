#pragma once
// Run-wide configuration from the first scene: first-run stock, shop prices, dart rules and key
// bindings. It survives scene loads; a later copy (the main menu loaded again) removes itself, so the
// first one stays the Instance.
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/KeyBindings.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class DefaultValue : public KeyBindings {
public:
    enum class NormalBulletType { SinglePress = 0, HoldShooting = 1 };

    static inline engine::Ref<DefaultValue> Instance;

    int defaultLives = 3;
    int defaultCoin = 100;
    NormalBulletType normalBulletType = NormalBulletType::SinglePress;
    int normalBulletLimited = 6;
    // Unlimited darts: the first-run stock is the int maximum and throws consume nothing.
    bool defaultBulletMax = false;
    int defaultBullet = 0;
    int defaultPowerBullet = 0;
    int defaultGodItem = 0;
    int livePrice = 10;
    int bulletPrice = 20;
    int powerBulletPrice = 30;
    int godPrice = 50;
    int char2Price = 200;
    int char3Price = 300;

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game

DUSK_ENUM_NAMES(game::DefaultValue::NormalBulletType, {"SinglePress", game::DefaultValue::NormalBulletType::SinglePress},
                {"HoldShooting", game::DefaultValue::NormalBulletType::HoldShooting});
