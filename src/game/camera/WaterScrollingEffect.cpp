/*
 * Sets the background's horizontal offset from the total game time each frame rather than adding
 * to it, so no error builds up.
 */
#include "game/camera/WaterScrollingEffect.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(WaterScrollingEffect);

void WaterScrollingEffect::Describe(engine::TypeBuilder& b) {
    b.field("speed", &WaterScrollingEffect::speed).field("water", &WaterScrollingEffect::water);
}

void WaterScrollingEffect::Start() {
    if (!water) water = GetComponent<engine::RepeatingBackground>();
}

void WaterScrollingEffect::Update() {
    // Only the fraction matters on a repeating texture: speed 0.25 at 10 s gives 2.5, stored as
    // 0.5.
    if (engine::RepeatingBackground* w = water.get())
        w->offset.x = static_cast<float>(std::fmod(speed * engine().time.time, 1.0));
}

}  // namespace game
