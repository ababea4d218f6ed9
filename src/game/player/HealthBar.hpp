#pragma once
// The character's health as the width of a bar: forceGroundSprite's x scale is the fraction left.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Player;

class HealthBar : public engine::Component {
public:
    engine::Ref<engine::SceneObject> forceGroundSprite;
    engine::Ref<game::Player> player;  // the scene's, found before the first frame when unset

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
