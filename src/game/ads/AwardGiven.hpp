#pragma once
// The panel that announces coins received from a gift link. It opens modal with its close button
// selected, so Return closes it; closing pays the award (AdsControl.AwardSuccess).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class SceneObject;
class Text;
class TypeBuilder;
}  // namespace engine

namespace game {

class AwardGiven : public engine::Component {
public:
    engine::Ref<engine::Text> AwardText;
    engine::Ref<engine::Button> closeButton;

    static void Describe(engine::TypeBuilder& b);
    // Modal: while open, the close button stays selected over what the screens behind select.
    void Update() override;

    // "You are awarded with " + amount + "Free Coins" on the text, and the panel (this object) shown.
    void Show(int amount);
    // The close button: hides `panel` and pays the award.
    void DeactivateThisPanel(engine::Ref<engine::SceneObject> panel);
    // The amount on the open panel; 0 when it is closed.
    int shownAmount() const;

private:
    int amount_ = 0;
};

}  // namespace game
