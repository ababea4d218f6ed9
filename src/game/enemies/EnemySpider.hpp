#pragma once
// The spider: drops on its thread from its anchor and climbs back, pausing at both ends, endlessly
// from the start (Auto) or from the first time its probe sees the character (DetectPlayer).
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class CheckTargetHelper;
class HealthBarEnemyNew;

class EnemySpider : public engine::Component, public ICanTakeDamage {
public:
    enum class AttackType { Auto = 0, DetectPlayer = 1 };
    using Clip = engine::AudioClipRef;

    AttackType attackType = AttackType::Auto;
    float speedDown = 5;
    float speedUp = 2;
    float waitAtBottom = 1;
    float waitAtTop = 0.5f;
    float health = 50;
    float currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<HealthBarEnemyNew> healthBar;
    engine::Vec2 localUpPoint{0, 0};
    engine::Vec2 localDownPoint{0, -3};
    engine::Vec2 upPoint;
    engine::Vec2 downPoint;
    Clip soundAttack;
    Clip soundHit;
    Clip soundDie;
    engine::Ref<engine::LineRenderer> lineRen;
    engine::Ref<CheckTargetHelper> checkTargetHelper;
    bool isMoving = false;
    bool isDead = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    static void Describe(engine::TypeBuilder& b);

protected:
    engine::Routine MovingCo();

private:
    bool started_ = false;
};

}  // namespace game

DUSK_ENUM_NAMES(game::EnemySpider::AttackType, {"Auto", game::EnemySpider::AttackType::Auto},
                {"DetectPlayer", game::EnemySpider::AttackType::DetectPlayer});
