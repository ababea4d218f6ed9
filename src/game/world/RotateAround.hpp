#pragma once
// A spinner: turns about its own depth axis by |speed| degrees every frame (clockwise for `Clk`).
#include "engine/core/Component.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class RotateAround : public engine::Component {
public:
    enum class Type { Clk = 0, CClk = 1 };
    Type rotateType = Type::Clk;
    float speed = 0.5f;  // degrees per frame, not per second

    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game

#include "engine/core/FieldCodec.hpp"
DUSK_ENUM_NAMES(game::RotateAround::Type, {"Clk", game::RotateAround::Type::Clk}, {"CClk", game::RotateAround::Type::CClk});
