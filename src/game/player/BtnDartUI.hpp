#pragma once
// The dart button: it throws a dart, shows the stock (red at the limit), and while the stock is
// empty makes one new dart every timeMakeNewDart seconds, its image filling up meanwhile.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class BtnDartUI : public engine::Component {
public:
    engine::Ref<engine::Text> dartTxt;
    float timeMakeNewDart = 3;
    float coolDownCounter = 0;
    engine::Ref<engine::Image> image;
    bool isMaking = false;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    void OnBtnPress();
};

}  // namespace game
