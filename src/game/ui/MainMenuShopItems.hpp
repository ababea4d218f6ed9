#pragma once
// The shop's stock rows: a life, a dart, a power dart and a protective power, each for coins, with
// their prices and what is in stock. Too few coins opens the shared not-enough-coins panel.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MainMenuShopItems : public engine::Component {
public:
    using Label = engine::Ref<engine::Text>;

    int livePrice = 0;
    int bulletPrice = 0;
    int powerBulletPrice = 0;
    int godPrice = 0;
    engine::AudioClipRef boughtSound;
    float boughtSoundVolume = 0.5f;
    Label livePriceTxt;
    Label bulletPriceTxt;
    Label powerBulletPriceTxt;
    Label godPriceTxt;
    Label livesTxt;
    Label bulletTxt;
    Label powerBulletTxt;
    Label godItemTxt;
    engine::Ref<engine::SceneObject> normalBtn;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    void BuyLive();
    // Refused (nothing paid, the refusal sound) at the dart limit or with unlimited darts.
    void BuyBullet();
    void BuyPowerBullet();
    void BuyGodItem();

private:
    // Takes `price` coins and plays the bought sound; false (and the not-enough-coins panel) when
    // the coins do not reach it.
    bool pay(int price);
};

}  // namespace game
