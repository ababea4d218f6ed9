#pragma once
// One side's load sensor of a pulley pair: a box that reports the character standing above it (or a
// gravity object on it) to the TruckleController.
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class TruckleController;

enum class TRUCKLEPOS { LEFT = 0, RIGHT = 1 };

class TruckleTrigger : public engine::Component {
public:
    engine::LayerMask detectLayer;
    TRUCKLEPOS pos = TRUCKLEPOS::LEFT;
    engine::Ref<TruckleController> truckleController;
    engine::Vec2 checkSize{1, 0.5f};
    engine::Vec2 offset;
    bool detected = false;

    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game

#include "engine/core/FieldCodec.hpp"
DUSK_ENUM_NAMES(game::TRUCKLEPOS, {"LEFT", game::TRUCKLEPOS::LEFT}, {"RIGHT", game::TRUCKLEPOS::RIGHT});
