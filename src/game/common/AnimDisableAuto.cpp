/*
 * Each enable rescales the object, may swap its sprite and schedules Disable after the clip's
 * length. Disable deactivates the object, and the next activation runs the cycle again. Awake has
 * to come first, because OnEnable reuses the z scale it records.
 */
#include "game/common/AnimDisableAuto.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

DUSK_COMPONENT(AnimDisableAuto);

void AnimDisableAuto::Describe(engine::TypeBuilder& b) {
    b.field("anim", &AnimDisableAuto::anim)
        .field("clipName", &AnimDisableAuto::clipName)
        .field("minScale", &AnimDisableAuto::minScale)
        .field("maxScale", &AnimDisableAuto::maxScale)
        .field("RandomSprite", &AnimDisableAuto::RandomSprite)
        .field("SpriteRandom", &AnimDisableAuto::SpriteRandom)
        .op("Disable", &AnimDisableAuto::Disable);
}

void AnimDisableAuto::Awake() { oriSize = transform().localScale(); }

void AnimDisableAuto::OnEnable() {
    if (!anim) anim = GetComponent<engine::Animator>();
    // A Disable still pending from an earlier enable would cut the new run short.
    CancelInvoke();
    // An unknown clip (or no Animator) has length 0: the effect ends on the next frame.
    const engine::Animator* animator = anim.get();
    Invoke("Disable", animator ? animator->clipLength(clipName) : 0.0f);
    engine::Random& random = engine().random;
    // The x and y draws are independent and replace the old scale instead of multiplying it: the
    // defaults can give 0.6 by 0.9.
    transform().setLocalScale(
        {random.range(minScale.x, maxScale.x), random.range(minScale.y, maxScale.y), oriSize.z});
    if (engine::SpriteRenderer* sprite = SpriteRandom.get(); sprite && !RandomSprite.empty())
        sprite->sprite = RandomSprite[random.below(static_cast<int>(RandomSprite.size()))];
}

void AnimDisableAuto::Disable() { sceneObject().SetActive(false); }

}  // namespace game
