/*
 * Awake makes the sprite clear while keeping its colour, and Show and Hide start fades towards
 * alpha 1 or 0 in that colour. oriColor carries the goal, so its alpha is set before each fade is
 * started.
 */
#include "game/camera/BlackScreenSprite.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/camera/MMFade.hpp"

namespace game {

DUSK_COMPONENT(BlackScreenSprite);

void BlackScreenSprite::Describe(engine::TypeBuilder& b) {
    b.field("spriteRenderer", &BlackScreenSprite::spriteRenderer)
        .op("Show", &BlackScreenSprite::Show)
        .op("Hide", &BlackScreenSprite::Hide);
}

void BlackScreenSprite::Awake() {
    instance = this;
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        oriColor = sprite->color;
        // Only the alpha is cleared, so later fades keep the red, green and blue set in the scene.
        oriColor.a = 0;
        sprite->color = oriColor;
    }
}

void BlackScreenSprite::Show(float timer) {
    // Show begins from clear even if the sprite was partly visible; Hide sets no starting alpha.
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->color.a = 0;
    oriColor.a = 1;
    StartRoutine(MMFade::FadeSpriteRenderer(spriteRenderer, timer, oriColor));
}

void BlackScreenSprite::Hide(float timer) {
    oriColor.a = 0;
    StartRoutine(MMFade::FadeSpriteRenderer(spriteRenderer, timer, oriColor));
}

}  // namespace game
