/*
 * Declares a trigger that fades a sprite, a tile layer or both; either reference may be left
 * empty. The type decides the starting alpha and the direction of the fades.
 */
#pragma once
// A trigger area over a room: entering clears the cover over it (ToTransparent) or darkens the
// room (ToFill); leaving undoes it.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TileLayerRenderer.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class DarkRoomTrigger : public engine::Component, public engine::ContactReceiver {
public:
    // Each value also has an entry in the name table at the end of the header; keep the two in
    // step.
    enum class Type { ToTransparent = 0, ToFill = 1 };
    Type type = Type::ToTransparent;
    // Moves the sprite to the "Top" sorting layer; tileMap is not affected.
    bool overPlayer = false;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::TileLayerRenderer> tileMap;
    // Overwritten by Start, then the base colour for every fade.
    engine::Color oriColor = engine::Color::white();

    void Start() override;
    static void Describe(engine::TypeBuilder& b);
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    // Shared by both fades, so sprite and tiles take equally long.
    static constexpr float kFadeSeconds = 0.5f;
    void FadeTo(float alpha);
    static bool countsAsCharacter(const engine::Collider& other);
};

}  // namespace game

#include "engine/core/FieldCodec.hpp"
DUSK_ENUM_NAMES(game::DarkRoomTrigger::Type, {"ToTransparent", game::DarkRoomTrigger::Type::ToTransparent},
                {"ToFill", game::DarkRoomTrigger::Type::ToFill});
