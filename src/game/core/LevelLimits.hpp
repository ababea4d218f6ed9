#pragma once
// The level's camera limits, carried by the level map's root. CameraFollow takes them before its
// first frame; the character's level limits and the fall-out test read them through the camera.
// `_min.y` lies below the lowest ground, so falling into a pit ends the run there.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class LevelLimits : public engine::Component {
public:
    static inline engine::Ref<LevelLimits> Instance;

    engine::Vec2 _min{-1000, -1000};
    engine::Vec2 _max{1000, 1000};

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
