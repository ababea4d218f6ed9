#pragma once
// Shows the bottom banner with its panel (isBannerShow) or takes it away, each time it is enabled.
#include "engine/core/Component.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class ShowBanner : public engine::Component {
public:
    bool isBannerShow = false;

    static void Describe(engine::TypeBuilder& b);
    void OnEnable() override;
};

}  // namespace game
