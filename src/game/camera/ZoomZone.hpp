#pragma once
// A trigger area that zooms the level camera to `orthographicSize` while the character is inside.
#include "engine/core/Component.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class ZoomZone : public engine::Component, public engine::ContactReceiver {
public:
    float orthographicSize = 2.5f;
    bool isZooming = false;

    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
