// The contact pass of PhysicsWorld: which pairs touch after a step, and the callbacks.
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BroadPhaseVisit.hpp"
#include "engine/physics/Box2DMath.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/ShapeDistance.hpp"

namespace engine {
namespace {

Vec2 velocityOf(const b2Fixture& f) { return fromB2(f.GetBody()->GetLinearVelocity()); }

bool sameBox(const b2AABB& a, const b2AABB& b) { return a.lowerBound == b.lowerBound && a.upperBound == b.upperBound; }

}  // namespace

void PhysicsWorld::updatePairs(bool feedBox2D) {
    struct Hook {
        PhysicsWorld& world;
        b2ContactManager& manager;
        bool feed;
        void AddPair(void* a, void* b) {
            if (feed) manager.AddPair(a, b);
            world.notePair(*static_cast<const b2FixtureProxy*>(a), *static_cast<const b2FixtureProxy*>(b));
        }
    };
    auto& manager = const_cast<b2ContactManager&>(world_.GetContactManager());
    Hook hook{*this, manager, feedBox2D};
    broadPhase().UpdatePairs(&hook);
    bufferedProxies_ = 0;
}

void PhysicsWorld::mergeReportedPairs() {
    if (reportedPairs_.empty()) return;
    // Once per step, however often the pairs were updated (a level built before its first step
    // updates them many times). A pair found again replaces its old entry, whose proxies may have
    // gone and come back with the same ids: the latest report has the latest lives.
    std::sort(reportedPairs_.begin(), reportedPairs_.end(), [](const TriggerCandidate& l, const TriggerCandidate& r) {
        return l < r || (!(r < l) && (l.lifeA != r.lifeA ? l.lifeA < r.lifeA : l.lifeB < r.lifeB));
    });
    mergedPairs_.clear();
    auto old = triggerCandidates_.begin();
    for (auto found = reportedPairs_.begin(); found != reportedPairs_.end(); ++found) {
        if (found + 1 != reportedPairs_.end() && !(*found < found[1])) continue;  // reported again later
        while (old != triggerCandidates_.end() && *old < *found) mergedPairs_.push_back(*old++);
        if (old != triggerCandidates_.end() && !(*found < *old)) ++old;
        mergedPairs_.push_back(*found);
    }
    mergedPairs_.insert(mergedPairs_.end(), old, triggerCandidates_.end());
    triggerCandidates_.swap(mergedPairs_);
    reportedPairs_.clear();
}

void PhysicsWorld::notePair(const b2FixtureProxy& x, const b2FixtureProxy& y) {
    b2Fixture& fx = *x.fixture;
    b2Fixture& fy = *y.fixture;
    // Only pairs with a trigger and a Body among them, on layers that meet, ever touch. These are
    // settled until the fixtures go or the collider's filter changes, which reports them again.
    if (fx.GetBody() == fy.GetBody() || (!fx.IsSensor() && !fy.IsSensor())) return;
    const Collider& cx = *Collider::ofFixture(fx);
    const Collider& cy = *Collider::ofFixture(fy);
    if ((!cx.live_.body && !cy.live_.body) || !ProjectSettings::active().collides(cx.live_.layer, cy.live_.layer)) return;
    const bool xFirst = cx.serial() < cy.serial();
    const b2FixtureProxy& p = xFirst ? x : y;
    const b2FixtureProxy& q = xFirst ? y : x;
    reportedPairs_.push_back({std::min(cx.serial(), cy.serial()), std::max(cx.serial(), cy.serial()), p.proxyId,
                              q.proxyId, proxyLife(p.proxyId), proxyLife(q.proxyId), p.fixture, q.fixture});
}

uint32_t& PhysicsWorld::proxyLife(int32 proxy) {
    const auto index = static_cast<size_t>(proxy);
    if (index >= proxyLives_.size()) proxyLives_.resize(index + 1, 0);
    return proxyLives_[index];
}

void PhysicsWorld::fixtureGoing(const b2Fixture& fixture) { ++proxyLife(broadphase::proxyOf(fixture).proxyId); }

bool PhysicsWorld::lives(const TriggerCandidate& c) const {
    return proxyLives_[static_cast<size_t>(c.proxyA)] == c.lifeA && proxyLives_[static_cast<size_t>(c.proxyB)] == c.lifeB;
}

void PhysicsWorld::noteMovingProxies() {
    const b2BroadPhase& tree = broadPhase();
    movingProxies_.clear();
    for (const Body* b : bodies_) {
        const b2Body& body = *b->live_.body;
        // A kinematic body at rest stays put; a dynamic one may be pushed even while asleep.
        if (body.GetType() == b2_staticBody ||
            (body.GetType() == b2_kinematicBody && body.GetLinearVelocity() == b2Vec2_zero && body.GetAngularVelocity() == 0))
            continue;
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            const int32 proxy = broadphase::proxyOf(*f).proxyId;
            movingProxies_.push_back({proxy, tree.GetFatAABB(proxy)});
        }
    }
}

void PhysicsWorld::updateMovedPairs() {
    // Box2D has already found the pairs of what its solver moved, for its own contacts only.
    b2BroadPhase& tree = broadPhase();
    bool any = false;
    for (const MovingProxy& m : movingProxies_)
        if (!sameBox(tree.GetFatAABB(m.proxy), m.fat)) {
            tree.TouchProxy(m.proxy);
            any = true;
        }
    if (any) updatePairs(false);
    bufferedProxies_ = 0;
}

void PhysicsWorld::findTriggerPairs(std::vector<ContactPair>& out) {
    mergeReportedPairs();
    const ProjectSettings& project = ProjectSettings::active();
    const b2BroadPhase& tree = broadPhase();
    size_t kept = 0;
    for (const TriggerCandidate& c : triggerCandidates_) {
        if (!lives(c) || !tree.TestOverlap(c.proxyA, c.proxyB)) continue;
        triggerCandidates_[kept++] = c;
        // The fixtures' own boxes (skin included) hold the shapes: apart, they cannot touch.
        if (!b2TestOverlap(c.a->GetAABB(0), c.b->GetAABB(0))) continue;
        Collider& x = *Collider::ofFixture(*c.a);
        Collider& y = *Collider::ofFixture(*c.b);
        if ((!x.isTrigger && !y.isTrigger) || !project.collides(x.layer(), y.layer()) || !shapes::touching(*c.a, *c.b))
            continue;
        ContactPair p = makePair(x, y);
        p.trigger = true;
        out.push_back(std::move(p));
    }
    triggerCandidates_.resize(kept);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    impacts_.push_back({contact, velocityOf(*contact->GetFixtureA()), velocityOf(*contact->GetFixtureB())});
}

void PhysicsWorld::findCollisionPairs(std::vector<ContactPair>& out) {
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const b2Fixture& fa = *c->GetFixtureA();
        const b2Fixture& fb = *c->GetFixtureB();
        if (fa.IsSensor() || fb.IsSensor()) continue;
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        ContactPair p = makePair(*Collider::ofFixture(fa), *Collider::ofFixture(fb));
        const bool swapped = p.a.key() != Collider::ofFixture(fa);
        const Vec2 normal = fromB2(manifold.normal);
        p.normal = swapped ? -normal : normal;
        p.pointCount = std::min(c->GetManifold()->pointCount, 2);
        for (int i = 0; i < p.pointCount; ++i) p.points[i] = fromB2(manifold.points[i]);
        // A contact that began in this step reports the velocities it met with.
        Vec2 va = velocityOf(fa), vb = velocityOf(fb);
        for (const Impact& impact : impacts_)
            if (impact.contact == c) {
                va = impact.velocityA;
                vb = impact.velocityB;
            }
        p.velocityA = swapped ? vb : va;
        p.velocityB = swapped ? va : vb;
        out.push_back(std::move(p));
    }
}

PhysicsWorld::ContactPair PhysicsWorld::makePair(Collider& x, Collider& y) {
    ContactPair p;
    Collider& a = x.live_.serial < y.live_.serial ? x : y;
    Collider& b = &a == &x ? y : x;
    p.keyA = a.live_.serial;
    p.keyB = b.live_.serial;
    p.a = &a;
    p.b = &b;
    return p;
}

PhysicsWorld::ContactPair* PhysicsWorld::currentPair(const ContactPair& pair) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), pair);
    return it != contacts_.end() && it->keyA == pair.keyA && it->keyB == pair.keyB && it->trigger == pair.trigger
               ? &*it
               : nullptr;
}

PhysicsWorld::ContactPair* PhysicsWorld::livePair(const Event& e) {
    // Until the books change, an Enter or Stay names its pair's place in them.
    return e.edits == contactEdits_ ? &contacts_[e.place] : currentPair(e.pair);
}

void PhysicsWorld::contactPass() {
    std::vector<ContactPair>& current = pairScratch_;
    current.clear();
    findTriggerPairs(current);  // come sorted
    const auto triggers = static_cast<std::ptrdiff_t>(current.size());
    findCollisionPairs(current);
    // Several fixtures of one collider pair make one contact; the first found speaks for it.
    for (size_t k = 0; k < current.size(); ++k) current[k].foundOrder = static_cast<uint32_t>(k);
    auto before = [](const ContactPair& l, const ContactPair& r) {
        return l < r || (!(r < l) && l.foundOrder < r.foundOrder);
    };
    if (current.begin() + triggers != current.end()) {
        std::sort(current.begin() + triggers, current.end(), before);
        mergeScratch_.clear();
        std::merge(std::make_move_iterator(current.begin()), std::make_move_iterator(current.begin() + triggers),
                   std::make_move_iterator(current.begin() + triggers), std::make_move_iterator(current.end()),
                   std::back_inserter(mergeScratch_), before);
        current.swap(mergeScratch_);
    }
    current.erase(std::unique(current.begin(), current.end(),
                              [](const ContactPair& l, const ContactPair& r) { return l.keyA == r.keyA && l.keyB == r.keyB; }),
                  current.end());

    std::vector<Event>& exits = exits_;
    std::vector<Event>& enters = enters_;
    std::vector<Event>& stays = stays_;
    exits.clear();
    enters.clear();
    stays.clear();
    const uint32_t edits = ++contactEdits_;
    auto event = [edits](Phase phase, const ContactPair& p, size_t place = 0) {
        return Event{phase, p, p.a.get(), p.b.get(), static_cast<uint32_t>(place), edits};
    };
    const std::vector<ContactPair>& previous = contacts_;
    size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
            exits.push_back(event(Phase::Exit, previous[i++]));
        } else if (i == previous.size() || current[j] < previous[i]) {
            enters.push_back(event(Phase::Enter, current[j], j));
            ++j;
        } else if (previous[i].trigger != current[j].trigger) {
            exits.push_back(event(Phase::Exit, previous[i++]));
            enters.push_back(event(Phase::Enter, current[j], j));
            ++j;
        } else {
            current[j].enteredA = previous[i].enteredA;
            current[j].enteredB = previous[i++].enteredB;
            stays.push_back(event(Phase::Stay, current[j], j));
            ++j;
        }
    }
    contacts_.swap(current);
    // The three lists trade buffers every pass, so each keeps the room of the largest: a peak the
    // level reached once is then met by whichever list holds it next time.
    const size_t room = std::max({contacts_.capacity(), pairScratch_.capacity(), mergeScratch_.capacity()});
    for (std::vector<ContactPair>* list : {&contacts_, &pairScratch_, &mergeScratch_}) list->reserve(room);

    // Pointers in the events stay valid to the end of this frame even if a callback destroys their
    // collider; the handles tell whether it is still there.
    for (const auto* list : {&exits, &enters, &stays})
        for (const Event& e : *list) {
            deliver(e, true);
            deliver(e, false);
        }
}

void PhysicsWorld::removeCollider(Collider& c) {
    // The exits go on a kept list; one a callback causes (another removal) stacks above and pops.
    const size_t first = ended_.size();
    auto mine = [&](const ContactPair& p) { return p.a.key() == &c || p.b.key() == &c; };
    for (const ContactPair& p : contacts_)
        if (mine(p)) ended_.push_back(Event{Phase::Exit, p, p.a.key() == &c ? &c : p.a.get(), p.b.key() == &c ? &c : p.b.get()});
    std::erase_if(contacts_, mine);
    ++contactEdits_;
    forgetCollider(c);
    const size_t end = ended_.size();
    for (size_t i = first; i < end; ++i) {
        const Event e = ended_[i];  // a copy: a nested removal may move the list
        deliver(e, true);
        deliver(e, false);
    }
    ended_.erase(ended_.begin() + static_cast<std::ptrdiff_t>(first), ended_.end());
}

void PhysicsWorld::stackReceivers(Collider& collider) {
    auto visit = [&collider](auto&& f) {
        auto inObject = [&f](const SceneObject& o) {
            for (const auto& c : o.components())
                if (auto* r = Engine::as<ContactReceiver>(c.get())) f(*c, *r);
        };
        inObject(collider.sceneObject());
        if (const Body* body = collider.live_.body; body && &body->sceneObject() != &collider.sceneObject())
            inObject(body->sceneObject());
    };
    // Kept until a component is added anywhere or the collider rides another body.
    Collider::Live& live = collider.live_;
    constexpr size_t kept = Collider::Live::kKeptReceivers;
    const uint64_t added = collider.engine().componentsAdded();
    if (live.receiversKey != added || live.receiversBody != live.body) {
        live.receiversKey = added;
        live.receiversBody = live.body;
        live.receiverCount = 0;
        visit([&](Component& c, ContactReceiver& r) {
            if (live.receiverCount < kept) live.receivers[live.receiverCount] = {&c, &r};
            live.receiverCount = std::min(live.receiverCount + 1, kept + 1);
        });
    }
    if (live.receiverCount > kept) {
        visit([&](Component& c, ContactReceiver& r) {
            if (!c.destroyed()) receivers_.push_back({&c, &r});
        });
        return;
    }
    // One destroyed since is skipped, as is one already gone (its handle reads empty).
    for (size_t i = 0; i < live.receiverCount; ++i)
        if (const Component* c = live.receivers[i].component.get(); c && !c->destroyed())
            receivers_.push_back(live.receivers[i]);
}

void PhysicsWorld::deliver(const Event& e, bool sideA) {
    Collider* self = sideA ? e.a : e.b;
    Collider* other = sideA ? e.b : e.a;
    const Ref<Collider>& selfRef = sideA ? e.pair.a : e.pair.b;
    if (!self || !other) return;
    auto wanted = [&] { return selfRef && (e.phase == Phase::Exit || livePair(e)); };
    if (!wanted()) return;
    if (e.phase == Phase::Enter) {
        // Marked before the call: a callback that ends the pair sends this side its Exit.
        ContactPair& live = *livePair(e);
        (sideA ? live.enteredA : live.enteredB) = true;
    } else if (!(sideA ? e.pair.enteredA : e.pair.enteredB)) {
        return;  // ended before its Enter reached this side: neither goes out
    }

    // The receivers of this call sit at the end of one list shared with the calls a callback
    // makes in turn (its own collider's exits), which stack theirs above and take them off again.
    const size_t first = receivers_.size();
    struct Unstack {
        std::vector<ContactTarget>& list;
        size_t size;
        ~Unstack() { list.resize(size, {}); }
    } unstack{receivers_, first};
    stackReceivers(*self);
    const size_t last = receivers_.size();
    if (first == last) return;

    Collision collision;
    if (!e.pair.trigger) {
        collision.collider = other;
        collision.ownCollider = self;
        collision.body = other->attachedBody();
        if (e.phase != Phase::Exit) {
            collision.normal = sideA ? -e.pair.normal : e.pair.normal;
            collision.points = e.pair.points;
            collision.pointCount = e.pair.pointCount;
            collision.relativeVelocity = sideA ? e.pair.velocityA - e.pair.velocityB : e.pair.velocityB - e.pair.velocityA;
        }
    }
    for (size_t k = first; k < last; ++k) {
        Component* c = receivers_[k].component.get();
        if (!c || !c->sceneObject().activeInHierarchy()) continue;
        // Made during this pass: nothing reaches it before its Start.
        if (c->lifecycle() == Component::Lifecycle::Created || c->lifecycle() == Component::Lifecycle::Starting) continue;
        // Asked above for the first; a callback before the next may have ended the pair.
        if (k != first && !wanted()) return;
        ContactReceiver* r = receivers_[k].receiver;
        Engine& engine = c->engine();
        switch (e.phase) {
            case Phase::Enter:
                if (e.pair.trigger) engine.guarded(*c, "OnTriggerEnter2D", [&] { r->OnTriggerEnter2D(*other); });
                else engine.guarded(*c, "OnCollisionEnter2D", [&] { r->OnCollisionEnter2D(collision); });
                break;
            case Phase::Stay:
                if (e.pair.trigger) engine.guarded(*c, "OnTriggerStay2D", [&] { r->OnTriggerStay2D(*other); });
                else engine.guarded(*c, "OnCollisionStay2D", [&] { r->OnCollisionStay2D(collision); });
                break;
            case Phase::Exit:
                if (e.pair.trigger) engine.guarded(*c, "OnTriggerExit2D", [&] { r->OnTriggerExit2D(*other); });
                else engine.guarded(*c, "OnCollisionExit2D", [&] { r->OnCollisionExit2D(collision); });
                break;
        }
    }
}

}  // namespace engine
