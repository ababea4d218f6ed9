#pragma once
// A button that skips to the next level for a watched rewarded video; on the last level it hides
// its button and stops.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class WatchAdToFinishLevel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> buttonVideo;

    static void Describe(engine::TypeBuilder& b);
    void OnEnable() override;
    void Update() override;

    // Registers SuccessReward, then asks for the video (registering first, so a video that does
    // not show cannot leave an older requester's reward in place).
    void WatchAd();
    // MenuManager.NextLevel().
    void SuccessReward();
};

}  // namespace game
