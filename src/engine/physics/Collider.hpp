#pragma once
// Base of the 2D shapes a scene object collides with. The shapes ride on the nearest simulated
// Body up the hierarchy (this object first) or, without one, on a static Box2D body of their own.
// They follow the transform without any call from game code: every query and fixed step first
// brings the colliders whose transform or parameters changed up to date. Position, rotation about
// Z, lossy scale (a negative scale mirrors the shape) and 180° turns all apply.
//
// The shape parameters go through setters so the change reaches Box2D. A parameter Box2D cannot
// build (zero size, a non-convex polygon, NaN) is logged as an error naming the object and the
// collider is disabled; from content it is a content error with file and path instead. A scale that
// squashes a shape flat (a pop-in from scale 0) simply leaves that shape out while it lasts.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Affine2.hpp"
#include "engine/physics/ColliderShape.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Body;
class ContactReceiver;
class PhysicsWorld;
class TypeBuilder;

// A component told of a collider's contacts, and its receiver side.
struct ContactTarget {
    Ref<Component> component;
    ContactReceiver* receiver;
};

class Collider : public Component {
public:
    // A trigger reports overlaps (OnTrigger*) and pushes nothing. Read afresh by every query and step.
    bool isTrigger = false;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // World-space box around the shapes as they are now, also while disabled or inactive.
    Rect bounds() const;
    // The Body these shapes move with: the nearest simulated one up the hierarchy (null: static).
    Body* attachedBody() const;
    int layer() const;
    // In the simulation now: enabled, active and buildable.
    bool simulated() const { return live_.world != nullptr; }
    // Creation order (a clone is a new collider): the order of overlap results and contact callbacks.
    uint64_t serial() const { return live_.serial; }
    // The collider a Box2D fixture belongs to (every fixture in the world has one).
    static Collider* ofFixture(const b2Fixture& fixture);

    void Reserve() override;
    void OnEnable() override;
    void OnDisable() override;
    bool watchesTransform() const override { return true; }
    void transformChanged() override;
    static void Describe(TypeBuilder& b);

protected:
    Collider() = default;
    Collider(const Collider&) = default;  // the runtime state resets itself in a copy
    ~Collider() override;

    // Hands every shape, in the object's local space before the offset, to `out`.
    virtual void visitShapes(ShapeSink& out) const = 0;
    // What is wrong with the shape parameters, or empty.
    virtual std::string problem() const = 0;
    // Subclasses call this after changing a shape parameter.
    void shapeChanged();

private:
    friend class PhysicsWorld;

    // Runtime state; a copy (a clone) starts without any.
    struct Live {
        Live();
        Live(const Live&) : Live() {}
        Live& operator=(const Live&) { return *this; }
        uint64_t serial;                // creation order: the order of overlap results and contacts
        PhysicsWorld* world = nullptr;  // set while in the simulation
        size_t index = 0;               // place in the world's collider list
        size_t dirtyIndex = 0;          // place in the world's sync list while dirty
        bool dirty = false;             // waiting in the world's sync list
        bool shapeDirty = true;
        bool badPoseReported = false;
        Body* body = nullptr;           // attached Body (it detaches us before it goes)
        b2Body* ownBody = nullptr;      // static body used without a Body
        std::vector<b2Fixture*> fixtures;
        Affine2 frame;                  // local space into the Box2D body's frame, at the last build
        Quat syncedRotation;            // the transform's turn and scale at the last full sync
        Vec3 syncedScale;
        TurnAngle turn;                 // of an own static body
        int layer = 0;                  // filter state the fixtures were given
        bool sensor = false;
        // Where its contacts are told: the receivers on its object, then on its body's, as found
        // at `receiversKey` (the engine's componentsAdded) while it rode `receiversBody`. More
        // than fit here are looked up at each delivery instead.
        static constexpr size_t kKeptReceivers = 4;
        std::array<ContactTarget, kKeptReceivers> receivers{};
        size_t receiverCount = 0;
        uint64_t receiversKey = 0;
        const Body* receiversBody = nullptr;
        uint32_t queryStamp = 0;        // per-query scratch: one hit per collider
        uint32_t queryIndex = 0;
        mutable Rect bounds;
        mutable bool boundsDirty = true;
    };

    template <class F>
    void forEachShape(F&& f) const {
        struct Sink final : ShapeSink {
            F& f;
            explicit Sink(F& f) : f(f) {}
            void add(const ColliderShape& shape) override { f(shape); }
        } sink(f);
        visitShapes(sink);
    }
    std::string fullProblem() const;
    void reportProblem(const std::string& problem);
    // World side: brings Box2D up to the transform and the parameters.
    void sync();
    // World side: the attached Body is going; shapes come off and wait for the next sync.
    void detach();
    // World side: everything off Box2D.
    void release();
    void buildFixtures(b2Body& target);
    void destroyFixtures();
    void applyFilter();
    Body* nearestBody() const;

    Vec2 offset_{};
    Live live_;
};

}  // namespace engine
