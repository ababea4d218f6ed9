#pragma once
// The character's melee combo: each press advances the combo (Attack), and the swing animations
// call back at their frames: Check4Hit strikes the circle in front, PlaySoundAttack(n) plays the
// step's sound, ComboEnd returns to idle. A strike that touches a dart sends it back.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MeleeAttack : public engine::Component {
public:
    engine::LayerMask CollisionMask;
    bool multiDamage = false;
    int damageToGive = 30;
    int extraDamage = 0;
    engine::Vec2 pushObject;
    engine::Ref<engine::SceneObject> MeleePoint;
    float areaSize = 0.6f;
    engine::AudioClipRef soundCombo1;
    engine::AudioClipRef soundCombo2;
    engine::Ref<engine::SceneObject> hitEffect;
    int combo = 2;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1.5f;
    int currentCombo = 0;

    void Start() override;
    void Attack();
    void Check4Hit();
    void PlaySoundAttack(int comboStep);
    void ComboEnd();
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
