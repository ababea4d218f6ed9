#pragma once
// The fades every other fade uses. Each returns a routine for the caller to start on one of its own
// components (it stops with that component): the target takes the goal colour's red, green and
// blue at once and eases its alpha (a group's transparency) from where it was to the goal with a
// smooth step, frame by frame in game time, ending exactly on the goal. A missing target ends the
// fade at once, one destroyed meanwhile ends it quietly, and a duration of 0 or less sets the goal
// at once. Two fades on one target both run; the later-started writes last.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
class TileLayerRenderer;
class WidgetGroup;
}  // namespace engine

namespace game {

struct MMFade {
    static engine::Routine FadeImage(engine::Ref<engine::Image> target, float duration, engine::Color color);
    static engine::Routine FadeText(engine::Ref<engine::Text> target, float duration, engine::Color color);
    // The sprite's material colour.
    static engine::Routine FadeSprite(engine::Ref<engine::SpriteRenderer> target, float duration, engine::Color color);
    static engine::Routine FadeCanvasGroup(engine::Ref<engine::WidgetGroup> target, float duration, float targetAlpha);
    // The sprite renderer's own colour.
    static engine::Routine FadeSpriteRenderer(engine::Ref<engine::SpriteRenderer> target, float duration, engine::Color color);
    static engine::Routine FadeTileMapRenderer(engine::Ref<engine::TileLayerRenderer> target, float duration,
                                               engine::Color color);
};

}  // namespace game
