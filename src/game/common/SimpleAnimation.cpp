/*
 * Steps a renderer through its sprite list by a repeating call set up in Start, with the next
 * index kept in currentPos.
 */
#include "game/common/SimpleAnimation.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(SimpleAnimation);

namespace {
constexpr float kMaxStartOffset = 0.1f;
}

void SimpleAnimation::Describe(engine::TypeBuilder& b) {
    b.field("spriteRenderer", &SimpleAnimation::spriteRenderer)
        .field("ratePerSprite", &SimpleAnimation::ratePerSprite)
        .field("spriters", &SimpleAnimation::spriters)
        .op("ChangeSprite", &SimpleAnimation::ChangeSprite);
}

void SimpleAnimation::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // The random value delays only the first flip; after that the rate is the same for all copies.
    InvokeRepeating("ChangeSprite", engine().random.range(0.0f, kMaxStartOffset), ratePerSprite);
}

void SimpleAnimation::ChangeSprite() {
    engine::SpriteRenderer* renderer = spriteRenderer.get();
    // The empty check also keeps the modulo below from dividing by zero.
    if (!renderer || spriters.empty()) return;
    if (currentPos < 0 || currentPos >= static_cast<int>(spriters.size())) currentPos = 0;
    renderer->sprite = spriters[static_cast<size_t>(currentPos)];
    // Three sprites give the indices 0, 1, 2, 0.
    currentPos = (currentPos + 1) % static_cast<int>(spriters.size());
}

}  // namespace game
