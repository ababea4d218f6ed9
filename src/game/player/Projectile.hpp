#pragma once
// Base of everything that flies and hits. Each frame it sweeps the segment it flew along since the
// previous frame, so a fast dart never passes through a thin collider, and sorts every collider it
// crossed (nearest first) into darts of its own thrower, things that take damage and the rest.
// Subclasses move the object and answer the hooks.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class ICanTakeDamage;

class Projectile : public engine::Component {
public:
    float Speed = 10;
    int Damage = 50;
    engine::LayerMask LayerCollision;
    bool isPower = false;
    bool isUseRadar = false;
    bool isDetect = false;
    float radarRadius = 3;
    engine::Ref<engine::SceneObject> target;
    float originalSpeed = 0;
    bool newSpeed = false;
    engine::Vec2 lastPosition;

    const engine::Ref<engine::SceneObject>& Owner() const { return owner_; }
    engine::Vec2 Direction() const { return direction_; }
    engine::Vec2 InitialVelocity() const { return initialVelocity_; }

    // Prepares a dart placed where it starts, before it is activated (or again while it flies, when
    // the pool hands it out still active: that starts a fresh life too).
    void Initialize(engine::SceneObject* owner, engine::Vec2 direction, engine::Vec2 initialVelocity, bool powerBullet,
                    bool _isUseRadar, int damage, float speed);
    // Scheduled "SetUseRadarDelay".
    void SetUseRadarDelay();
    // A melee strike sends it back: reversed speed, and it may now hit the level's enemies.
    void Deflect(engine::LayerMask enemies);
    // The projectile whose hit a receiver is taking right now, empty outside such a call. A dart names
    // its thrower as the instigator, so a receiver that must tell a shot from a strike or a blast asks here.
    static Projectile* Delivering() { return delivering_.get(); }
    // The hit comes from a projectile (the one delivering it, or the instigator itself) thrown by the
    // character: what pays points for shooting something down.
    static bool ShotByPlayer(const engine::SceneObject* instigator);

    void OnEnable() override;
    void Start() override {}
    // The sweep.
    void Update() override;
    void LateUpdate() override;
    virtual void OnInitialized() {}
    virtual void OnNotCollideWith(const engine::RaycastHit& /*hit*/) {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(const engine::RaycastHit& /*hit*/, ICanTakeDamage& /*receiver*/) {}
    virtual void OnCollideOther(const engine::RaycastHit& /*hit*/) {}

    static void Describe(engine::TypeBuilder& b);
    void Reserve() override;

protected:
    Projectile() = default;
    Projectile(const Projectile&) = default;
    // Hands this projectile's hit to `receiver` with Delivering() set for the call.
    void deliverHit(ICanTakeDamage& receiver, int damage, engine::Vec2 force, engine::SceneObject* instigator,
                    engine::Vec3 hitPoint);

private:
    // Back to the template's reach and heading; the sweep restarts where the dart is now.
    void beginLife();

    engine::Ref<engine::SceneObject> owner_;
    engine::Vec2 direction_;
    engine::Vec2 initialVelocity_;
    engine::LayerMask templateLayerCollision_;
    bool reachKept_ = false;
    bool deflected_ = false;
    static constexpr size_t kRoom = 8;
    std::vector<engine::RaycastHit> hits_;  // kept between frames: the sweep allocates nothing
    static inline engine::Ref<Projectile> delivering_;
};

}  // namespace game
