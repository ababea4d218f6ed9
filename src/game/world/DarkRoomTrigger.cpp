/*
 * Fades a cover sprite and a tile layer as the character enters and leaves a room. Start gives
 * both their resting alpha, and the trigger callbacks choose the alpha that FadeTo then moves them
 * to.
 */
#include "game/world/DarkRoomTrigger.hpp"

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/camera/MMFade.hpp"

namespace game {

DUSK_COMPONENT(DarkRoomTrigger);

void DarkRoomTrigger::Describe(engine::TypeBuilder& b) {
    b.field("type", &DarkRoomTrigger::type)
        .field("overPlayer", &DarkRoomTrigger::overPlayer)
        .field("sprite", &DarkRoomTrigger::sprite)
        .field("tileMap", &DarkRoomTrigger::tileMap);
}

void DarkRoomTrigger::Start() {
    // ToTransparent rests opaque (alpha 1) and ToFill rests invisible (alpha 0).
    oriColor = {1, 1, 1, type == Type::ToTransparent ? 1.0f : 0.0f};
    if (engine::SpriteRenderer* cover = sprite.get()) {
        cover->color = oriColor;
        if (overPlayer) cover->sortingLayer = engine::SortingLayer{"Top"};
        // Set with or without overPlayer, so the cover sorts below anything of a higher order in
        // its layer.
        cover->orderInLayer = -10;
    }
    if (engine::TileLayerRenderer* tiles = tileMap.get()) tiles->color = oriColor;
}

bool DarkRoomTrigger::countsAsCharacter(const engine::Collider& other) {
    const auto& project = engine::ProjectSettings::active();
    // A dashing character is on "IgnoreAll": the room still reacts to it.
    return other.layer() == project.layer("Player") || other.layer() == project.layer("IgnoreAll");
}

void DarkRoomTrigger::FadeTo(float alpha) {
    // Only alpha differs from oriColor, so a fade keeps the white tint.
    engine::Color goal = oriColor;
    goal.a = alpha;
    StopAllRoutines();  // a fade still running would fight the new one
    if (sprite) StartRoutine(MMFade::FadeSpriteRenderer(sprite, kFadeSeconds, goal));
    if (tileMap) StartRoutine(MMFade::FadeTileMapRenderer(tileMap, kFadeSeconds, goal));
}

void DarkRoomTrigger::OnTriggerEnter2D(engine::Collider& other) {
    if (countsAsCharacter(other)) FadeTo(type == Type::ToTransparent ? 0.0f : 1.0f);
}

void DarkRoomTrigger::OnTriggerExit2D(engine::Collider& other) {
    // The reverse of the alpha used on entering, which equals the resting alpha from Start.
    if (countsAsCharacter(other)) FadeTo(type == Type::ToTransparent ? 1.0f : 0.0f);
}

}  // namespace game
