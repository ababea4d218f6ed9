#pragma once
// A monster hanging on a thread (a spring joint under a drawn line); its detector lets it drop and
// swing. The first damage kills it: points and drops once, a hop up, then it is removed 1 s later.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MonsterIV : public engine::Component, public ICanTakeDamage {
public:
    engine::AudioClipRef soundDead;
    engine::Ref<engine::SceneObject> deadFx;
    int scoreRewarded = 200;
    engine::Ref<engine::SceneObject> linePoint;
    engine::Ref<engine::LineRenderer> line;
    engine::Vec3 oldPosition;
    engine::Ref<engine::SpringJoint> springJoint;
    engine::Ref<engine::Body> rig;

    void Start() override;
    // The thread from linePoint to the monster.
    void Update() override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    void Dead();
    bool isDead() const { return dead_; }
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

private:
    bool dead_ = false;
};

}  // namespace game
