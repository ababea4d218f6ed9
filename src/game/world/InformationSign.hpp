#pragma once
// A sign that teaches: its bubble and information appear while the character stands near, the
// button it teaches stays hidden until the character first reaches it, and it can keep an item
// (darts to practise with) lying beside it, made again only once the last one is gone.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/pickups/ItemType.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class InformationSign : public engine::Component {
public:
    enum class SetButton { None = 0, Jump = 1, Weapon = 2, Dash = 3 };
    enum class DetectZone { Circle = 0, Box = 1 };

    SetButton activeButton = SetButton::None;
    DetectZone detectZone = DetectZone::Circle;
    float radius = 1;
    float detectHigh = 3;
    engine::AudioClipRef sound;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SceneObject> inforContainer;
    engine::Color oriColor, colorTransparent;
    bool playerInArea = false;
    engine::Ref<engine::SceneObject> mobileTut, windowsTut;
    bool spawnItem = false;
    engine::Ref<engine::SceneObject> item;  // a template carrying an ItemType
    float spawnDelay = 2;
    engine::Vec2 localOffset{0, 0.5f};
    engine::Ref<ItemType> currentItemAvailable;
    bool isSpawning = false;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    // Scheduled: the look for the character, and the item check.
    void Check();
    void CheckItem();

private:
    static constexpr float kFadeSeconds = 0.2f;
    bool characterNear() const;
    void showButton(bool shown) const;
    void fadeBubble(engine::Color goal);
};

}  // namespace game

#include "engine/core/FieldCodec.hpp"
DUSK_ENUM_NAMES(game::InformationSign::SetButton, {"None", game::InformationSign::SetButton::None},
                {"Jump", game::InformationSign::SetButton::Jump}, {"Weapon", game::InformationSign::SetButton::Weapon},
                {"Dash", game::InformationSign::SetButton::Dash});
DUSK_ENUM_NAMES(game::InformationSign::DetectZone, {"Circle", game::InformationSign::DetectZone::Circle},
                {"Box", game::InformationSign::DetectZone::Box});
