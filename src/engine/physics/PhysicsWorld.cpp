#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <memory>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BroadPhaseVisit.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/SpringJoint.hpp"

namespace engine {

template <class T>
void PhysicsWorld::unlist(std::vector<T*>& list, T& item) {
    T* last = list.back();
    list[item.live_.index] = last;
    last->live_.index = item.live_.index;
    list.pop_back();
}

// The slot is emptied, not erased: a level unloaded before any step has every collider listed, and
// erasing each one would take time quadratic in the level's size. The sync pass skips empty slots.
template <class T>
void PhysicsWorld::undirty(std::vector<T*>& list, T& item) {
    if (!item.live_.dirty) return;
    item.live_.dirty = false;
    list[item.live_.dirtyIndex] = nullptr;
}

PhysicsWorld::PhysicsWorld() : world_({0.0f, -9.81f}) { listen(); }

PhysicsWorld::~PhysicsWorld() {
    // Components still registered (an engine torn down mid-frame) must not reach back into Box2D.
    letGoOfBox2D();
    for (Collider* c : colliders_) c->live_.world = nullptr;
    for (Body* b : bodies_) b->live_.world = nullptr;
    for (SpringJoint* j : joints_) j->live_.world = nullptr;
}

void PhysicsWorld::listen() {
    world_.SetContactFilter(this);
    world_.SetContactListener(this);
    world_.SetDestructionListener(this);
    b2BodyDef def;
    anchor_ = world_.CreateBody(&def);
}

void PhysicsWorld::letGoOfBox2D() {
    for (Collider* c : colliders_) {
        c->live_.fixtures.clear();
        c->live_.ownBody = nullptr;
        c->live_.body = nullptr;
    }
    for (Body* b : bodies_) b->live_.body = nullptr;
    for (SpringJoint* j : joints_) j->live_.joint = nullptr;
}

void PhysicsWorld::engineClosing(Engine&) {
    // Body by body, Box2D would first find the pairs of whatever has not been stepped yet (a whole
    // level loaded and unloaded at once) and then take every proxy out of its tree one at a time.
    // Components stay on the books, so their contacts still end with exits as the objects go; a
    // fresh, empty world answers whatever queries those last callbacks make.
    closing_ = true;
    letGoOfBox2D();
    impacts_.clear();
    triggerCandidates_.clear();
    reportedPairs_.clear();
    const b2Vec2 gravity = world_.GetGravity();
    std::destroy_at(&world_);
    std::construct_at(&world_, gravity);
    listen();
    bufferedProxies_ = 0;
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    if (auto* world = engine.system<PhysicsWorld>()) return *world;
    return engine.addSystem<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 gravity) { world_.SetGravity({gravity.x, gravity.y}); }

// ---- registry ------------------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    c.live_.world = this;
    c.live_.index = colliders_.size();
    colliders_.push_back(&c);
    c.live_.shapeDirty = true;
    markDirty(c);
}

void PhysicsWorld::forgetCollider(Collider& c) {
    c.release();
    undirty(dirtyColliders_, c);
    unlist(colliders_, c);
    std::erase_if(contacts_, [&](const ContactPair& p) { return p.a.key() == &c || p.b.key() == &c; });
    ++contactEdits_;
    c.live_.world = nullptr;
}

void PhysicsWorld::markDirty(Collider& c) {
    if (c.live_.dirty) return;
    c.live_.dirty = true;
    c.live_.dirtyIndex = dirtyColliders_.size();
    dirtyColliders_.push_back(&c);
}

void PhysicsWorld::colliderMoved(Collider& c) {
    // Shapes on a body whose simulated pose is being written back ride along already.
    if (writingBack_ && c.live_.body == writingBack_) return;
    markDirty(c);
}

void PhysicsWorld::addBody(Body& b) {
    b.live_.index = bodies_.size();
    bodies_.push_back(&b);
    b.create(*this);
    // Colliders here and below now ride on this body (unless a nearer one holds them).
    ScratchList<Collider*> riders;
    b.sceneObject().GetComponentsInChildren(*riders);
    for (Collider* c : *riders)
        if (c->live_.world) markDirty(*c);
}

void PhysicsWorld::removeBody(Body& b) {
    // Every collider riding on it, also one without shapes just now (squashed by its scale).
    for (Collider* c : colliders_)
        if (c->live_.body == &b) c->detach();
    b.destroy();
    undirty(dirtyBodies_, b);
    unlist(bodies_, b);
    b.live_.world = nullptr;
}

void PhysicsWorld::bodyMoved(Body& b) {
    if (writingBack_ == &b || b.live_.dirty) return;
    b.live_.dirty = true;
    b.live_.dirtyIndex = dirtyBodies_.size();
    dirtyBodies_.push_back(&b);
}

void PhysicsWorld::addJoint(SpringJoint& j) {
    j.live_.world = this;
    j.live_.index = joints_.size();
    joints_.push_back(&j);
}

void PhysicsWorld::removeJoint(SpringJoint& j) {
    j.release();
    unlist(joints_, j);
    j.live_.world = nullptr;
}

b2Body* PhysicsWorld::createStaticBody(Vec2 position, float angle) {
    b2BodyDef def;
    def.position = {position.x, position.y};
    def.angle = angle;
    return world_.CreateBody(&def);
}

void PhysicsWorld::destroyBody(b2Body* body) {
    wakeTouching(*body, nullptr);
    beforeProxiesGo();
    world_.DestroyBody(body);
}

void PhysicsWorld::beforeProxiesGo() {
    constexpr size_t kFewProxies = 64;
    // The pairs a step would find first; Box2D empties its move buffer doing so.
    if (bufferedProxies_ > kFewProxies) updatePairs(true);
}

void PhysicsWorld::teleport(b2Body& body, b2Vec2 position, float angle) {
    leadTriggerBoxes(body, position, angle);
    body.SetTransform(position, angle);
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) proxiesAdded(1);
    // A kinematic one wakes before the step only if it meets something (wakeMovedKinematics):
    // awake for nothing, Box2D would solve it as an island of its own every step.
    if (body.GetType() == b2_dynamicBody) body.SetAwake(true);
    wakeTouching(body, nullptr);
    extendReach(body);
}

void PhysicsWorld::leadTriggerBoxes(const b2Body& body, b2Vec2 position, float angle) {
    const b2Vec2 step = position - body.GetPosition();
    if (step == b2Vec2_zero || angle != body.GetAngle()) return;
    // Box2D stretches the box by four times the lead; SetTransform, next, keeps a box stretched by
    // up to four margins, so the lead stays well inside one.
    constexpr float most = b2_aabbExtension / 2;
    const b2Vec2 lead{std::clamp(step.x, -most, most), std::clamp(step.y, -most, most)};
    b2BroadPhase& tree = broadPhase();
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (!f->IsSensor()) continue;
        // Moved without a turn, the shape's box moves with it.
        b2AABB box = f->GetAABB(0);
        box.lowerBound += step;
        box.upperBound += step;
        const int32 proxy = broadphase::proxyOf(*f).proxyId;
        if (!tree.GetFatAABB(proxy).Contains(box)) tree.MoveProxy(proxy, box, lead);
    }
}

void PhysicsWorld::wakeTouching(b2Body& body, const std::vector<b2Fixture*>* only) {
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        if (only) {
            b2Contact& c = *e->contact;
            b2Fixture* mine = c.GetFixtureA()->GetBody() == &body ? c.GetFixtureA() : c.GetFixtureB();
            if (std::find(only->begin(), only->end(), mine) == only->end()) continue;
        }
        e->other->SetAwake(true);
    }
}

void PhysicsWorld::extendReach(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const b2AABB& box = f->GetAABB(0);
        if (!hasReach_) reach_ = box;
        else reach_.Combine(box);
        hasReach_ = true;
    }
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) return false;
    return ProjectSettings::active().collides(Collider::ofFixture(*a)->layer(), Collider::ofFixture(*b)->layer());
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    if (auto* owner = reinterpret_cast<SpringJoint*>(joint->GetUserData().pointer)) owner->live_.joint = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    // Only a collider's own static body goes with fixtures on it, and that collider forgets them itself.
    fixtureGoing(*fixture);
}

// ---- stepping -----------------------------------------------------------------------------------

void PhysicsWorld::sync() {
    if (closing_ || (dirtyBodies_.empty() && dirtyColliders_.empty())) return;
    // Bodies first: colliders measure themselves against their body's new pose.
    for (size_t i = 0; i < dirtyBodies_.size(); ++i)
        if (Body* b = dirtyBodies_[i]) b->syncPose();
    dirtyBodies_.clear();
    for (size_t i = 0; i < dirtyColliders_.size(); ++i)
        if (Collider* c = dirtyColliders_[i]) c->sync();
    dirtyColliders_.clear();
    for (Body* b : bodies_)
        if (b->live_.massDirty) b->refreshMass();
}

void PhysicsWorld::refreshSettings() {
    for (Collider* c : colliders_)
        if (c->live_.layer != c->sceneObject().layer || c->live_.sensor != c->isTrigger) c->applyFilter();
    for (Body* b : bodies_) b->applySettings();
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->sync();
}

void PhysicsWorld::writeBack() {
    for (Body* b : bodies_) {
        const b2Body& body = *b->live_.body;
        if (body.GetType() == b2_staticBody || !body.IsAwake()) continue;
        writingBack_ = b;
        b->writeBack();
        extendReach(body);
    }
    writingBack_ = nullptr;
}

void PhysicsWorld::wakeMovedKinematics() {
    for (Body* b : bodies_) {
        if (!b->live_.teleported) continue;
        b->live_.teleported = false;
        // Box2D's contacts of a kinematic body are with dynamic ones, which must feel the move.
        b2Body& body = *b->live_.body;
        if (body.GetType() == b2_kinematicBody && body.GetContactList()) body.SetAwake(true);
    }
}

void PhysicsWorld::fixedStep(Engine& engine) {
    sync();
    refreshSettings();
    updatePairs(true);
    wakeMovedKinematics();
    noteMovingProxies();
    impacts_.clear();
    world_.Step(engine.time.fixedDeltaTime, 8, 3);
    updateMovedPairs();
    writeBack();
    contactPass();
}

}  // namespace engine
