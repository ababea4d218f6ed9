#pragma once
// Interface for components that want contact callbacks. Implement it next to Component:
//     class Coin : public engine::Component, public engine::ContactReceiver {
//         void OnTriggerEnter2D(engine::Collider& other) override { ... }
//     };
// Callbacks run in fixed steps, after the physics step, for every component of the collider's object
// that implements this and, when the collider moves with a Body on a parent, for the components of
// that parent too; disabled components included, inactive objects never. The references passed are
// valid for the call only (keep a Ref<Collider> for later). A callback may deactivate or destroy
// either party; events for a party that is gone are dropped.
//
// When a collider leaves the simulation (disabled, deactivated, destroyed), its contacts end inside
// that call: the parties still active get their Exit at once, so an exit is never lost.
namespace engine {

class Collider;
struct Collision;

class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;

    // One side is a trigger, the collision matrix lets the layers meet and at least one side has a Body.
    virtual void OnTriggerEnter2D(Collider& /*other*/) {}
    virtual void OnTriggerStay2D(Collider& /*other*/) {}
    virtual void OnTriggerExit2D(Collider& /*other*/) {}

    // Two solid colliders touching, at least one on a dynamic Body.
    virtual void OnCollisionEnter2D(const Collision& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision& /*collision*/) {}
};

}  // namespace engine
