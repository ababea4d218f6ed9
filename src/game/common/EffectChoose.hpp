#pragma once
// One of up to three child effects shows, the one the content picks.
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class EffectChoose : public engine::Component {
public:
    enum class Type { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

    Type effectType = Type::Effect1;
    engine::Ref<engine::SceneObject> FX1, FX2, FX3;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game

DUSK_ENUM_NAMES(game::EffectChoose::Type, {"Effect1", game::EffectChoose::Type::Effect1},
                {"Effect2", game::EffectChoose::Type::Effect2}, {"Effect3", game::EffectChoose::Type::Effect3});
