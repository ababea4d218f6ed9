#pragma once
// A spring (a Box2D distance joint with stiffness and damping) from this object's Body to a
// connected Body, or to a point in the world when there is none. Needs a Body on the same object.
// The joint is made at the fixed step after both bodies are simulated and follows the fields at
// every step; a connected body that is destroyed lets go.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class b2DistanceJoint;

namespace engine {

class Body;
class PhysicsWorld;
class TypeBuilder;

class SpringJoint : public Component {
public:
    Ref<Body> connectedBody;             // empty: held to `connectedAnchor` in the world
    Vec2 anchor{};                       // on this object, in its local space
    Vec2 connectedAnchor{};              // on the connected body's object (local), or a world point
    bool autoConfigureDistance = true;   // take the distance from the anchors when first made
    float distance = 1;
    float frequency = 2;                 // Hz; 0 holds the distance rigidly
    float dampingRatio = 0;

    // The Box2D joint exists (both ends simulated).
    bool connected() const { return live_.joint != nullptr; }
    // Distance between the two anchors now.
    float currentDistance() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder& b);

private:
    friend class PhysicsWorld;

    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        PhysicsWorld* world = nullptr;
        b2DistanceJoint* joint = nullptr;
        size_t index = 0;
        bool configured = false;
        bool reported = false;
    };

    std::string problem() const;
    // World side: makes, updates or drops the Box2D joint.
    void sync();
    void release();

    Live live_;
};

}  // namespace engine
