#pragma once
// Zooms its camera in and out for ever (menu backdrops): one leg lasts 1/speed seconds.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class CameraAutoZoomInOutUI : public engine::Component {
public:
    float speed = 1;
    float minSize = 4;
    float maxSize = 5;
    engine::Ref<engine::Camera> camera;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine ZoomCo();
};

}  // namespace game
