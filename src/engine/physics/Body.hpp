#pragma once
// A rigid body: the colliders on its object and on children without a Body of their own move with
// it. Dynamic bodies are simulated (gravity, forces, collisions) and write their pose back to the
// transform after each fixed step; kinematic bodies move by their velocity or their transform;
// static ones stay put. Writing the transform of any body teleports it.
//
// The tunable fields apply at the next fixed step, so they may be changed at any time (`bodyType`
// switches a body at run time). Velocities and forces act on the Box2D body at once; while the
// body is not simulated (inactive or disabled) a velocity is kept for its start and forces do nothing.
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Affine2.hpp"

class b2Body;

namespace engine {

class PhysicsWorld;
class TypeBuilder;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class Body : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;  // "bodyType" in content ("type" names the component)
    float mass = 1;  // kilograms, whatever the shapes
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool freezeRotation = false;

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // World force (or impulse) through the centre of mass.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // World force at a world point (it also turns the body).
    void AddForceAtPosition(Vec2 force, Vec2 position, ForceMode mode = ForceMode::Force);
    // Force given in the body's own axes (rotated with it).
    void AddRelativeForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    bool isAwake() const;
    void WakeUp();
    bool simulated() const { return live_.body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    bool watchesTransform() const override { return true; }
    void transformChanged() override;
    static void Describe(TypeBuilder& b);

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class SpringJoint;

    // Runtime state; a copy (a clone) starts without any.
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;
        size_t index = 0;
        size_t dirtyIndex = 0;  // place in the world's sync list while dirty
        bool dirty = false;
        bool massDirty = true;
        bool teleported = false;  // moved by its transform since the last step
        float angle = 0;  // the Box2D angle the transform's rotation last matched
        TurnAngle turn;
        Vec2 startVelocity{};
        float startAngularVelocity = 0;
    };

    // A force or impulse given right after a switch to dynamic must not be lost: Box2D ignores
    // both on the kinematic body it still has, so the pending settings apply first.
    void settleType();
    // World side.
    void create(PhysicsWorld& world);
    void destroy();
    void syncPose();
    void writeBack();
    void applySettings();
    void refreshMass();

    Live live_;
};

}  // namespace engine

DUSK_ENUM_NAMES(engine::BodyType, {"Dynamic", engine::BodyType::Dynamic}, {"Kinematic", engine::BodyType::Kinematic},
                {"Static", engine::BodyType::Static});
