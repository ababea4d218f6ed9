#pragma once
// The 2D physics of the loaded scenes on one Box2D world: gravity (0, -9.81), one Box2D step per
// fixed step (after that step's FixedUpdate calls), then the contact callbacks (ContactReceiver.hpp).
// Components reach it with PhysicsWorld::of(engine()); it is added to the engine on first use.
//
// Transforms and Box2D stay in step without game code asking: every query and step first brings
// the bodies and colliders whose transform or shape changed up to date, so a query sees positions
// written earlier in the same frame.
//
// Queries take a layer mask (the collision matrix is for contacts only), see triggers unless
// QueryOptions leaves them out, and return value snapshots whose collider handle reads empty once
// that collider is gone. A cast that starts inside a collider hits it at distance 0 with point =
// origin and normal = -direction. Distances may be infinite. Results of "all" queries keep one hit
// per collider; ties (and overlaps) come in collider creation order.
//
//     auto& physics = PhysicsWorld::of(engine());
//     LayerMask solid = ProjectSettings::active().mask({"Ground", "Platform"});
//     if (auto hit = physics.raycast(transform().position().xy(), {0, -1}, 0.6f, solid)) land(*hit);
//
// Queries may be called from any hook, contact callbacks included, but not from another thread.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/OverlapHit.hpp"
#include "engine/physics/QueryOptions.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Body;
class Collider;
class Component;
struct ContactTarget;
class Engine;
class SpringJoint;

class PhysicsWorld : public EngineSystem,
                     private b2ContactFilter,
                     private b2ContactListener,
                     private b2DestructionListener {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, added on first use.
    static PhysicsWorld& of(Engine& engine);

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // ---- rays and lines ----------------------------------------------------------------------
    // Nearest hit along `direction` (any length, normalised here) within `distance`.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                      QueryOptions options = {});
    // Every collider on the ray, one hit each (its nearest), nearest first. The second form fills
    // `out` (cleared first) so a caller can keep one buffer.
    std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                       QueryOptions options = {});
    void raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, QueryOptions options,
                    std::vector<RaycastHit>& out);
    // Nearest hit on the segment from `from` to `to`.
    std::optional<RaycastHit> linecast(Vec2 from, Vec2 to, LayerMask mask, QueryOptions options = {});

    // ---- a burst of short rays in one place ---------------------------------------------------
    // A mover casts a dozen short rays per move, all near its box. While a RayRegion is open, the
    // colliders about its box have been looked up once and each all-hits ray inside the box tests
    // only those. The answers are the plain queries' own: a ray reaching outside the box, a
    // nearest-hit ray, or one cast after anything in the world changed is looked up as usual.
    // Open one only around code that casts rays and changes nothing in the world.
    class RayRegion {
    public:
        RayRegion(PhysicsWorld& world, Rect box);
        ~RayRegion();
        RayRegion(const RayRegion&) = delete;
        RayRegion& operator=(const RayRegion&) = delete;

    private:
        PhysicsWorld& world_;
        bool opened_;  // the outermost one gathers; one inside it only shares
    };

    // ---- shape casts (Box2D shape casts, refined to touching) ---------------------------------
    // `point` is where the moved shape first touches the collider, `distance` how far its centre went.
    std::optional<RaycastHit> circleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                                         QueryOptions options = {});
    // `size` may be zero on either axis (a segment or a point); `angle` in degrees.
    std::optional<RaycastHit> boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                      LayerMask mask, QueryOptions options = {});

    // ---- overlaps --------------------------------------------------------------------------------
    // "Any" gives the first overlapping collider in creation order, "all" every one in that order.
    // Touching counts as overlapping.
    std::optional<OverlapHit> overlapPoint(Vec2 point, LayerMask mask, QueryOptions options = {});
    std::vector<OverlapHit> overlapPointAll(Vec2 point, LayerMask mask, QueryOptions options = {});
    std::optional<OverlapHit> overlapCircle(Vec2 centre, float radius, LayerMask mask, QueryOptions options = {});
    std::vector<OverlapHit> overlapCircleAll(Vec2 centre, float radius, LayerMask mask, QueryOptions options = {});
    // The "all" forms that fill `out` (cleared first), so a caller can keep one buffer.
    void overlapCircleAll(Vec2 centre, float radius, LayerMask mask, QueryOptions options, std::vector<OverlapHit>& out);
    std::optional<OverlapHit> overlapBox(Vec2 centre, Vec2 size, float angle, LayerMask mask,
                                         QueryOptions options = {});
    std::vector<OverlapHit> overlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask,
                                          QueryOptions options = {});
    void overlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask, QueryOptions options,
                       std::vector<OverlapHit>& out);

    // ---- frame loop ---------------------------------------------------------------------------
    // Sync, Box2D step, pose write-back, contact pass and callbacks.
    void fixedStep(Engine& engine) override;
    void engineClosing(Engine& engine) override;
    // Brings changed transforms and shapes into Box2D (queries and steps do this themselves).
    void sync();

    // The Box2D world, for tools and measurements. Bodies and fixtures in it belong to components.
    b2World& box2d() { return world_; }
    const b2World& box2d() const { return world_; }

    // One fixture hit of a ray, before it becomes a snapshot.
    struct RawRayHit {
        Collider* collider;
        float fraction;
        b2Vec2 normal;
        int child;  // the shape's piece, so equal distances on one collider resolve the same way always
    };

private:
    friend class Body;
    friend class Collider;
    friend class SpringJoint;

    struct QueryShape;
    struct ContactPair {
        uint64_t keyA = 0, keyB = 0;  // collider serials, keyA < keyB
        Ref<Collider> a, b;
        bool trigger = false;
        Vec2 normal;                  // collisions: from a towards b
        std::array<Vec2, 2> points{};
        int pointCount = 0;
        Vec2 velocityA, velocityB;
        // Whose Enter went out: an Exit or Stay reaches only a side that was told of the Enter.
        bool enteredA = false, enteredB = false;
        uint32_t foundOrder = 0;  // place among the pairs found in one pass
        bool operator<(const ContactPair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
    };
    enum class Phase { Enter, Stay, Exit };
    // A callback to make. The pointers stay valid to the end of the frame (memory is released then)
    // even when a callback destroys their collider; the pair's handles tell whether it is still there.
    struct Event {
        Phase phase;
        ContactPair pair;
        Collider* a;
        Collider* b;
        uint32_t place = 0;  // an Enter's or Stay's index in contacts_ while it holds `edits`
        uint32_t edits = 0;
    };

    void listen();
    // Every component forgets its Box2D objects (they go with the world).
    void letGoOfBox2D();

    // Component side.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);  // ends its contacts: exits go out at once
    void forgetCollider(Collider& collider);  // off the books without callbacks
    void markDirty(Collider& collider);
    void colliderMoved(Collider& collider);
    void addBody(Body& body);
    void removeBody(Body& body);
    void bodyMoved(Body& body);
    void addJoint(SpringJoint& joint);
    void removeJoint(SpringJoint& joint);
    b2Body* createStaticBody(Vec2 position, float angle);
    void destroyBody(b2Body* body);
    // Moves a Box2D body and wakes whatever rests on it (Box2D would leave it floating).
    void teleport(b2Body& body, b2Vec2 position, float angle);
    // A trigger moved by its transform gets the fat box Box2D gives a shape its solver moves:
    // stretched ahead along the move, so a steady walker leaves it less than half as often, and
    // each exit costs a reinsertion in the tree and a pair search at the next step. Before
    // SetTransform, which then finds the shape inside. Only triggers: Box2D makes no contacts for
    // them, so their boxes decide nothing but which candidates the exact test sees.
    void leadTriggerBoxes(const b2Body& body, b2Vec2 position, float angle);
    void wakeTouching(b2Body& body, const std::vector<b2Fixture*>* only);
    // Box2D scans its buffer of moved proxies for every proxy it removes; when many wait there
    // (a level built and torn down before any step), their pairs are found first, as the next
    // step would, so removing a level stays linear in its size.
    void proxiesAdded(size_t count) { bufferedProxies_ += count; }
    void beforeProxiesGo();
    // A fixture is about to be destroyed: the trigger candidates holding it lapse.
    void fixtureGoing(const b2Fixture& fixture);
    void extendReach(const b2Body& body);
    b2Body& anchorBody() { return *anchor_; }
    // Box2D's broadphase, a public member of its contact manager.
    b2BroadPhase& broadPhase() { return const_cast<b2ContactManager&>(world_.GetContactManager()).m_broadPhase; }

    // Swap-removal from a registry whose entries remember their index.
    template <class T>
    static void unlist(std::vector<T*>& list, T& item);
    template <class T>
    static void undirty(std::vector<T*>& list, T& item);

    // Step parts.
    void refreshSettings();
    void wakeMovedKinematics();
    void writeBack();
    void contactPass();
    // Trigger pairs. Box2D makes no contacts for kinematic or static pairs, so the engine keeps
    // its own candidates: fixture pairs with a trigger among them whose fat boxes overlap. They
    // come from Box2D's own pair updates, which report the pairs of every proxy that left its fat
    // box: the moves made between steps (the engine runs that update itself, feeding Box2D's
    // contact manager as the step would) and, by comparing fat boxes across the step, the
    // solver's. A candidate lasts until the fat boxes part or a fixture goes.
    // Kept in the order of the contact books (collider serials), so the pairs come out sorted.
    struct TriggerCandidate {
        uint64_t keyA, keyB;    // the colliders' serials, keyA < keyB
        int32 proxyA, proxyB;   // of fixtures a (on collider keyA) and b
        uint32_t lifeA, lifeB;  // the proxies' lives when found: a fixture's going ends one
        b2Fixture* a;
        b2Fixture* b;
        bool operator<(const TriggerCandidate& o) const {
            if (keyA != o.keyA) return keyA < o.keyA;
            if (keyB != o.keyB) return keyB < o.keyB;
            return proxyA != o.proxyA ? proxyA < o.proxyA : proxyB < o.proxyB;
        }
    };
    struct MovingProxy {
        int32 proxy;
        b2AABB fat;
    };
    void updatePairs(bool feedBox2D);
    void mergeReportedPairs();
    void notePair(const b2FixtureProxy& x, const b2FixtureProxy& y);
    uint32_t& proxyLife(int32 proxy);
    bool lives(const TriggerCandidate& c) const;
    void noteMovingProxies();
    void updateMovedPairs();
    void findTriggerPairs(std::vector<ContactPair>& out);
    void findCollisionPairs(std::vector<ContactPair>& out);
    static ContactPair makePair(Collider& x, Collider& y);
    ContactPair* currentPair(const ContactPair& pair);
    ContactPair* livePair(const Event& event);
    // Puts the collider's receivers that are not destroyed on receivers_.
    void stackReceivers(Collider& collider);
    void deliver(const Event& event, bool sideA);

    // Query parts.
    void rayQuery(Vec2 origin, Vec2 direction, float distance, LayerMask mask, QueryOptions options, bool firstOnly,
                  std::vector<RaycastHit>& out);
    std::optional<RaycastHit> shapeCast(const QueryShape& shape, Vec2 direction, float distance, LayerMask mask,
                                        QueryOptions options);
    void overlapQuery(const QueryShape& shape, LayerMask mask, QueryOptions options, std::vector<OverlapHit>& out);
    std::optional<OverlapHit> firstOverlap(const QueryShape& shape, LayerMask mask, QueryOptions options);
    float reachFrom(Vec2 origin) const;
    // The region's look-up answers this ray (outside or stale, the tree does).
    bool regionHolds(const b2RayCastInput& ray) const;

    // What an open RayRegion found: every fixture whose box meets its box, as they were then. A
    // fixture that has gone since has a proxy of another life (a glance, however many pieces its
    // collider has).
    struct RegionEntry {
        const b2Fixture* fixture;
        int child;
        int32 proxy;
        uint32_t life;
    };
    struct Region {
        bool open = false;
        bool current = false;  // nothing has changed in the world since the look-up
        b2AABB box{};
        std::vector<RegionEntry> entries;
    };

    // b2ContactFilter: solid pairs whose layers the collision matrix lets meet.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2ContactListener: the velocities of a new contact before the solver takes them apart.
    void BeginContact(b2Contact* contact) override;
    // b2DestructionListener: joints Box2D removes along with a body.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    b2World world_;
    b2Body* anchor_ = nullptr;  // static body at the origin for joints held to the world
    std::vector<Collider*> colliders_;  // in the simulation; each removes itself before it goes
    std::vector<Collider*> dirtyColliders_;
    std::vector<Body*> bodies_;
    std::vector<Body*> dirtyBodies_;
    std::vector<SpringJoint*> joints_;
    std::vector<ContactPair> contacts_;  // sorted by key
    uint32_t contactEdits_ = 0;          // changes whenever contacts_ is rebuilt or shortened
    struct Impact {
        const b2Contact* contact;
        Vec2 velocityA, velocityB;
    };
    std::vector<Impact> impacts_;  // contacts begun in the last step
    const Body* writingBack_ = nullptr;  // its own pose write-back is not a move
    b2AABB reach_{};                      // grows to hold every shape there has been
    bool hasReach_ = false;
    uint32_t queryStamp_ = 0;
    size_t bufferedProxies_ = 0;
    bool closing_ = false;  // the engine is going: nothing is built in Box2D any more  // proxies created or moved since Box2D last found pairs
    // Scratch buffers kept between calls.
    std::vector<RaycastHit> rayScratch_;
    std::vector<OverlapHit> overlapScratch_;
    std::vector<ContactPair> pairScratch_, mergeScratch_;
    std::vector<RawRayHit> rawRayHits_;
    std::vector<Event> exits_, enters_, stays_;
    std::vector<ContactTarget> receivers_;  // of the deliveries under way, innermost last
    std::vector<Event> ended_;                // removeCollider's exits, innermost removal last
    std::vector<const b2Fixture*> candidateScratch_;
    std::vector<TriggerCandidate> triggerCandidates_;  // sorted
    std::vector<TriggerCandidate> reportedPairs_, mergedPairs_;
    std::vector<uint32_t> proxyLives_;  // by proxy id
    std::vector<MovingProxy> movingProxies_;  // of the bodies the solver may move, before the step
    Region region_;
};

}  // namespace engine
