/*
 * On start, activates the effect whose slot matches effectType and deactivates the other filled
 * slots.
 */
#include "game/common/EffectChoose.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(EffectChoose);

void EffectChoose::Describe(engine::TypeBuilder& b) {
    b.field("effectType", &EffectChoose::effectType).field("FX1", &EffectChoose::FX1).field("FX2", &EffectChoose::FX2).field("FX3", &EffectChoose::FX3);
}

void EffectChoose::Start() {
    // The order must follow the enum values: Effect2 is 1, which picks FX2.
    const engine::Ref<engine::SceneObject>* effects[] = {&FX1, &FX2, &FX3};
    for (int i = 0; i < 3; ++i)
        if (engine::SceneObject* fx = effects[i]->get()) fx->SetActive(i == static_cast<int>(effectType));
}

}  // namespace game
