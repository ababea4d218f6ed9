/*
 * Scales a bar object to the player's share of full health, polling it each frame.
 */
#include "game/player/HealthBar.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(HealthBar);

void HealthBar::Describe(engine::TypeBuilder& b) {
    b.field("forceGroundSprite", &HealthBar::forceGroundSprite).field("player", &HealthBar::player);
}

void HealthBar::Start() {
    if (!player) player = engine().FindObjectOfType<game::Player>();
}

void HealthBar::Update() {
    engine::SceneObject* bar = forceGroundSprite.get();
    const game::Player* p = player.get();
    if (!bar || !p) return;
    // No full health to measure against: an empty bar.
    float fraction = p->maxHealth > 0 ? static_cast<float>(p->Health) / static_cast<float>(p->maxHealth) : 0.0f;
    // Clamped so the bar neither overflows nor flips: 150 of 100 health gives 1, and -10 gives 0.
    // The scale is written only when it differs from the current one.
    engine::Vec3 scale{std::clamp(fraction, 0.0f, 1.0f), 1, 1};
    if (bar->transform().localScale() != scale) bar->transform().setLocalScale(scale);
}

}  // namespace game
