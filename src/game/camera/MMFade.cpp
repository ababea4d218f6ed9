/*
 * All the fades run through one coroutine, `fade`, which owns the timing and the checks for a lost
 * target. The colour fades reach it through fadeColor, which is told at compile time which colour
 * member to drive; the group fade passes its own pair of functions for a plain alpha. The public
 * methods only choose the type and member.
 */
#include "game/camera/MMFade.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TileLayerRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WidgetGroup.hpp"

namespace game {
namespace {

// `alpha(target)` reads the alpha the fade starts from; `write(target, a)` puts the goal colour
// with alpha `a` (or the transparency `a`) on it.
template <class T, class Alpha, class Write>
engine::Routine fade(engine::Ref<T> target, float duration, float goal, Alpha alpha, Write write) {
    T* t = target.get();
    if (!t) co_return;
    if (duration <= 0) {
        write(*t, goal);
        co_return;
    }
    // Read once, before the first write. Reading it again in the loop would feed the eased values
    // back in and bend the curve.
    const float from = alpha(*t);
    for (float progress = 0; progress < 1;) {
        // The first pass writes at progress 0, so the goal's red, green and blue show at once with
        // the alpha still at its old value.
        write(*t, engine::math::smoothStep(from, goal, progress));
        // With a duration of 2, a 0.1 s frame adds 0.05.
        progress += t->engine().time.deltaTime / duration;
        co_await engine::NextFrame{};
        // The target may have been destroyed during the wait, so the pointer is fetched anew
        // before the next write.
        if (!(t = target.get())) co_return;
    }
    // The loop ends as soon as progress reaches or passes 1, without writing that step, so the
    // exact goal is set here.
    write(*t, goal);
}

template <class T, auto Field>
engine::Routine fadeColor(engine::Ref<T> target, float duration, engine::Color color) {
    // Not a coroutine itself: it returns the one `fade` makes. The colour is captured by value
    // because the lambda is used long after this call has returned.
    return fade(
        std::move(target), duration, color.a, [](const T& t) { return (t.*Field).a; },
        [color](T& t, float a) { t.*Field = {color.r, color.g, color.b, a}; });
}

}  // namespace

engine::Routine MMFade::FadeImage(engine::Ref<engine::Image> target, float duration, engine::Color color) {
    return fadeColor<engine::Image, &engine::Image::color>(std::move(target), duration, color);
}

engine::Routine MMFade::FadeText(engine::Ref<engine::Text> target, float duration, engine::Color color) {
    return fadeColor<engine::Text, &engine::Text::color>(std::move(target), duration, color);
}

engine::Routine MMFade::FadeSprite(engine::Ref<engine::SpriteRenderer> target, float duration, engine::Color color) {
    return fadeColor<engine::SpriteRenderer, &engine::SpriteRenderer::materialColor>(std::move(target), duration, color);
}

engine::Routine MMFade::FadeSpriteRenderer(engine::Ref<engine::SpriteRenderer> target, float duration, engine::Color color) {
    return fadeColor<engine::SpriteRenderer, &engine::SpriteRenderer::color>(std::move(target), duration, color);
}

engine::Routine MMFade::FadeTileMapRenderer(engine::Ref<engine::TileLayerRenderer> target, float duration,
                                            engine::Color color) {
    return fadeColor<engine::TileLayerRenderer, &engine::TileLayerRenderer::color>(std::move(target), duration, color);
}

engine::Routine MMFade::FadeCanvasGroup(engine::Ref<engine::WidgetGroup> target, float duration, float targetAlpha) {
    return fade(
        std::move(target), duration, targetAlpha, [](const engine::WidgetGroup& g) { return g.alpha; },
        [](engine::WidgetGroup& g, float a) { g.alpha = a; });
}

}  // namespace game
