#pragma once
// A swinging object (an axe on a rope): from the start or from its first hit it swings between
// -angle and +angle for ever, optionally drawing its rope through marker points.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SmartRotationObject : public engine::Component, public ICanTakeDamage {
public:
    enum class StartRotate { AutoRotate = 0, HitToRotate = 1 };
    enum class StartDirection { Left = 0, Right = 1 };

    engine::AudioClipRef soundHit;
    StartRotate startAction = StartRotate::AutoRotate;
    StartDirection startDirection = StartDirection::Left;
    bool disableColliderWhenWork = false;
    float angle = 45;
    float speed = 1;
    float easeAmount = 0;
    float from = 0, to = 0;
    float percentBetweenWaypoints = 0;
    bool isWorking = false;
    bool drawLine = false;
    std::vector<engine::Ref<engine::SceneObject>> objectLocalWaypoints;
    float lineWidth = 0.2f;
    float offsetLineZ = -1;
    engine::Ref<engine::LineRenderer> lineRen;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    void Work(StartDirection direction);
    // Any hit: a still object swings away from the hitter.
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
};

}  // namespace game

#include "engine/core/FieldCodec.hpp"
DUSK_ENUM_NAMES(game::SmartRotationObject::StartRotate, {"AutoRotate", game::SmartRotationObject::StartRotate::AutoRotate},
                {"HitToRotate", game::SmartRotationObject::StartRotate::HitToRotate});
DUSK_ENUM_NAMES(game::SmartRotationObject::StartDirection, {"Left", game::SmartRotationObject::StartDirection::Left},
                {"Right", game::SmartRotationObject::StartDirection::Right});
