#pragma once
// Run-wide settings, for the whole run: the frame rate and screen size asked for, an on-screen
// frame-time read-out, the rate button's one-time reward and the switch for the level's finish-now
// button. A second GameMode (the first scene loaded again) removes itself.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
class TypeBuilder;
}  // namespace engine

namespace game {

class GameMode : public engine::Component {
public:
    static inline engine::Ref<GameMode> Instance;

    bool showInfor = true;
    int setFPS = 60;
    bool setScreenResolution = true;
    engine::Vec2 screenResolution{1280, 720};
    float deltaTime = 0;
    int rateRewarded = 200;
    bool showPassLevelButton = false;

    static void Describe(engine::TypeBuilder& b);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the store page every time; pays rateRewarded coins once per install ("isOpenRateButton").
    void OpenStoreLink();
    void OpenFacebook() {}
    void OpenGooglePlayLink() {}

private:
    engine::Ref<engine::Text> frameText_, resolutionText_;
};

}  // namespace game
