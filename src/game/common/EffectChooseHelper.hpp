#pragma once
// Places one of up to three effect templates where it stands, as its child or following a target,
// and optionally removes itself after a while.
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class EffectChooseHelper : public engine::Component {
public:
    enum class EffectType { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

    bool setFxAsChild = false;
    engine::Ref<engine::SceneObject> followTarget;  // optional
    float autoDestroy = 0;  // seconds; 0 keeps it
    EffectType effectChoose = EffectType::Effect1;
    engine::Ref<engine::SceneObject> Effect1, Effect2, Effect3;  // templates
    // When the character is mirrored upside down (negative y scale), the effect is mirrored too.
    bool scaleWithPlayer = false;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game

DUSK_ENUM_NAMES(game::EffectChooseHelper::EffectType, {"Effect1", game::EffectChooseHelper::EffectType::Effect1},
                {"Effect2", game::EffectChooseHelper::EffectType::Effect2},
                {"Effect3", game::EffectChooseHelper::EffectType::Effect3});
