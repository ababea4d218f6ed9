#pragma once
// The continue offer, on the SaveMe panel. With lives in stock (or in a level of unlimited lives)
// it spends one and continues at once; otherwise it freezes the game and counts down, frame by
// frame, while the player pays the coins or asks for a rewarded video (two lives). When the count
// runs out the game is over.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Menu_AskSaveMe : public engine::Component {
public:
    engine::Ref<engine::Text> timerTxt;
    engine::Ref<engine::Image> timerImage;  // radial fill
    float timer = 3;
    float timerCountDown = 0;
    engine::Ref<engine::Button> btnSaveByCoin;
    engine::Ref<engine::Button> btnWatchVideoAd;
    float timeStep = 0.02f;  // per frame: the countdown runs while game time stands still

    void OnEnable() override;
    static void Describe(engine::TypeBuilder& b);

    void SaveByCoin();
    void WatchVideoAd();
    // The rewarded video's reward.
    void LifeReward();
    // No video showed, or it closed unearned: the countdown goes on from where it stopped.
    void ResumeCountDown();
    void Continue();

private:
    engine::Routine CountDownCo();
};

}  // namespace game
