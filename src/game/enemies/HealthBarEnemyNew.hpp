#pragma once
// The floating health bar of an enemy (the resource "HealthBar"): hidden until the first hit, shown
// for showTime after each change, then faded out; it follows its enemy and removes itself at 0.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class HealthBarEnemyNew : public engine::Component {
public:
    engine::Ref<engine::SceneObject> healthBar;  // the filled part: its x scale is the fraction
    float showTime = 1;
    float hideSpeed = 0.5f;
    engine::Ref<engine::SpriteRenderer> backgroundImage;
    engine::Ref<engine::SpriteRenderer> barImage;
    engine::Color oriBGImage;
    engine::Color oriBarImage;
    engine::Ref<engine::SceneObject> target;
    engine::Vec3 offset;

    // The share of health left, for UpdateValue: 0 when the maximum is 0 or less.
    static float Fraction(float current, float maximum) { return maximum > 0 ? current / maximum : 0; }

    // A bar from the resource "HealthBar" following `enemy` at `offset`; empty (and an error naming the
    // enemy) when the resource is missing or holds no HealthBarEnemyNew.
    static engine::Ref<HealthBarEnemyNew> Create(engine::SceneObject& enemy, engine::Vec2 offset);

    void Awake() override;
    void LateUpdate() override;
    void Init(engine::SceneObject* _target, engine::Vec3 _offset);
    void UpdateValue(float fraction);
    // Scheduled "HideBar": fades both parts out over hideSpeed.
    void HideBar();
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine Fade();
    void setAlpha(float alpha);
};

}  // namespace game
