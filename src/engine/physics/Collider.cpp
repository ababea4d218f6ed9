/*
 * Keeps a collider's Box2D fixtures in step with its transform, its parameters and the nearest
 * Body. Changes raise flags and queue the collider with the world, which later calls sync; that
 * picks the target body, works out the local-to-body frame and rebuilds only if the shape, the
 * body or the frame changed. The world-side methods need live_.world set, and fixtures must come
 * off before their body is swapped. Bounds are cached separately, so they also work outside the
 * simulation.
 */
#include "engine/physics/Collider.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Box2DMath.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/ShapeRules.hpp"

namespace engine {
namespace {

uint64_t g_nextSerial = 0;

}  // namespace

Collider::Live::Live() : serial(++g_nextSerial) {}

void Collider::Describe(TypeBuilder& b) {
    b.field("isTrigger", &Collider::isTrigger).field("offset", &Collider::offset_);
}

Collider* Collider::ofFixture(const b2Fixture& fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

Collider::~Collider() {
    // The subclass part is already destroyed here, so its overrides are out of reach;
    // forgetCollider works only from what live_ recorded.
    if (live_.world) live_.world->forgetCollider(*this);
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

int Collider::layer() const { return sceneObject().layer; }

Body* Collider::attachedBody() const { return nearestBody(); }

Body* Collider::nearestBody() const {
    // A destroyed or unsimulated Body is passed over, so the shapes can ride on one further up
    // instead.
    for (const SceneObject* o = &sceneObject(); o; o = o->transform().parent())
        for (const auto& c : o->components())
            if (auto* body = dynamic_cast<Body*>(c.get()); body && !body->destroyed() && body->simulated()) return body;
    return nullptr;
}

std::string Collider::fullProblem() const {
    std::string p = shapes::offsetProblem(offset_);
    return p.empty() ? problem() : p;
}

void Collider::reportProblem(const std::string& problem) {
    Log::error(type().name + " on \"" + sceneObject().name + "\": " + problem + "; the collider is disabled");
    setEnabled(false);
}

// Most colliders are one piece: one that first joins the simulation in play then allocates nothing.
void Collider::Reserve() { live_.fixtures.reserve(1); }

void Collider::OnEnable() {
    // Returning before addCollider leaves live_.world null, which keeps a rejected collider out of
    // the simulation.
    if (std::string p = fullProblem(); !p.empty()) return reportProblem(p);
    PhysicsWorld::of(engine()).addCollider(*this);
}

void Collider::OnDisable() {
    if (live_.world) live_.world->removeCollider(*this);
}

void Collider::transformChanged() {
    live_.boundsDirty = true;
    if (live_.world) live_.world->colliderMoved(*this);
}

void Collider::shapeChanged() {
    // Both flags go up before the check, so the cached bounds are measured again even when the new
    // parameters are rejected.
    live_.boundsDirty = true;
    live_.shapeDirty = true;
    if (std::string p = fullProblem(); !p.empty()) return reportProblem(p);
    if (live_.world) live_.world->markDirty(*this);
}

// Measures mapped corners, widened by the scaled radius for circles. With no offset, a circle of
// radius 0.5 at (3, 1) under radius scale 2 spans x 2 to 4 and y 0 to 2, stored as {2, 0, 2, 2}.
Rect Collider::bounds() const {
    if (!live_.boundsDirty) return live_.bounds;
    const Affine2 map = Affine2::of(transform());
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vec2 lo{inf, inf}, hi{-inf, -inf};
    auto grow = [&](Vec2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    bool any = false;
    forEachShape([&](const ColliderShape& piece) {
        any = true;
        const float r = piece.kind == ColliderShape::Kind::Circle ? piece.radius * map.radiusScale() : 0.0f;
        for (Vec2 p : piece.corners()) grow(map.apply(p + offset_), r);
    });
    // Without pieces lo and hi are still infinite, so the box shrinks to a point at the object's
    // origin.
    if (!any) grow(map.origin, 0);
    live_.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    live_.boundsDirty = false;
    return live_.bounds;
}

// ---- Box2D side (called by the world) ------------------------------------------------------------

void Collider::sync() {
    PhysicsWorld& world = *live_.world;
    live_.dirty = false;
    const Transform& t = transform();
    // Shapes on their own object's Body move with it: only a turn or a scale (a flip, a squash)
    // can reshape them.
    if (!live_.shapeDirty && live_.body && &live_.body->sceneObject() == &sceneObject() &&
        t.rotation() == live_.syncedRotation && t.lossyScale() == live_.syncedScale) {
        // Turn and scale can match while the position is NaN or infinite; that case must go on to
        // the full path, which removes the fixtures.
        const Vec3 p = t.position();
        if (std::isfinite(p.x) && std::isfinite(p.y)) return;
    }
    const Affine2 map = Affine2::of(t);
    const float angle = live_.turn.of(t);
    if (!map.finite() || !std::isfinite(angle)) {
        if (!live_.badPoseReported)
            Log::error(type().name + " on \"" + sceneObject().name +
                       "\": the transform is not finite; the collider is left out until it is");
        live_.badPoseReported = true;
        destroyFixtures();
        // Forces a rebuild once the pose is finite again, since the fixtures are gone but the body
        // and frame may still match.
        live_.shapeDirty = true;
        return;
    }
    live_.badPoseReported = false;

    Body* body = nearestBody();
    bool rebuild = live_.shapeDirty;
    // The second test catches a first sync without a Body, where both pointers are null and so
    // compare equal. Fixtures go before live_.body changes, because destroyFixtures marks the mass
    // of the Body they were on.
    if (body != live_.body || (!body && !live_.ownBody)) {
        destroyFixtures();
        if (body && live_.ownBody) {
            world.destroyBody(live_.ownBody);
            live_.ownBody = nullptr;
        }
        if (!body) live_.ownBody = world.createStaticBody(map.origin, angle);
        live_.body = body;
        rebuild = true;
    }
    b2Body& target = body ? *body->live_.body : *live_.ownBody;
    // Exact comparison is enough: Box2D does not move a static body, so its pose is the one last
    // set from here.
    if (!body && (target.GetPosition() != toB2(map.origin) || target.GetAngle() != angle))
        world.teleport(target, toB2(map.origin), angle);

    const b2Transform& xf = target.GetTransform();
    // A child at (5, 2) on an unturned Body at (3, 2) gets a frame shifted by (2, 0). If both move
    // by 1 the shift stays (2, 0) and the fixtures are kept; a change of the child's own scale
    // alters the frame and rebuilds them.
    const Affine2 frame = map.relativeTo({xf.p.x, xf.p.y}, xf.q.c, xf.q.s);
    if (rebuild || !frame.near(live_.frame)) {
        live_.frame = frame;
        buildFixtures(target);
    }
    live_.syncedRotation = t.rotation();
    live_.syncedScale = t.lossyScale();
}

void Collider::buildFixtures(b2Body& target) {
    destroyFixtures();
    live_.shapeDirty = false;
    live_.layer = sceneObject().layer;
    live_.sensor = isTrigger;

    b2FixtureDef def;
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const Affine2& frame = live_.frame;
    forEachShape([&](const ColliderShape& piece) {
        b2Vec2 points[ColliderShape::kMaxPoints];
        Vec2 mapped[ColliderShape::kMaxPoints];
        for (int i = 0; i < piece.count; ++i) {
            mapped[i] = frame.apply(piece.points[i] + offset_);
            points[i] = toB2(mapped[i]);
        }
        // A piece squashed flat by the scale is left out while it lasts.
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        switch (piece.kind) {
            case ColliderShape::Kind::Polygon:
                // This return leaves the lambda, so only this piece is dropped and the next ones
                // are still built.
                if (!shapes::convexProblem({mapped, static_cast<size_t>(piece.count)}).empty()) return;
                polygon.Set(points, piece.count);
                def.shape = &polygon;
                break;
            case ColliderShape::Kind::Circle:
                circle.m_p = points[0];
                circle.m_radius = piece.radius * frame.radiusScale();
                // Written as a negation so that a NaN radius is left out too.
                if (!(circle.m_radius > 0)) return;
                def.shape = &circle;
                break;
            case ColliderShape::Kind::Edge:
                if ((mapped[1] - mapped[0]).length() < shapes::minimumSize()) return;
                edge.SetTwoSided(points[0], points[1]);
                def.shape = &edge;
                break;
        }
        // CreateFixture clones the shape, so the local shapes and the shared def can be reused for
        // the next piece.
        live_.fixtures.push_back(target.CreateFixture(&def));
    });
    live_.world->proxiesAdded(live_.fixtures.size());
    live_.world->extendReach(target);
    // The world's sync refreshes masses after all queued colliders, so several rebuilds cost one
    // refresh.
    if (live_.body) live_.body->live_.massDirty = true;
}

void Collider::destroyFixtures() {
    if (live_.fixtures.empty()) return;
    b2Body* body = live_.fixtures.front()->GetBody();
    // Has to come first: the contacts that name the neighbours to wake disappear with the
    // fixtures.
    live_.world->wakeTouching(*body, &live_.fixtures);
    live_.world->beforeProxiesGo();
    // Newest first: Box2D lists a body's fixtures newest first, so each one is found at the head.
    for (auto f = live_.fixtures.rbegin(); f != live_.fixtures.rend(); ++f) {
        live_.world->fixtureGoing(**f);
        body->DestroyFixture(*f);
    }
    live_.fixtures.clear();
    if (live_.body) live_.body->live_.massDirty = true;
}

void Collider::detach() {
    destroyFixtures();
    live_.body = nullptr;
    // With neither a Body nor an own body left, the next sync finds another Body or creates a
    // static one, and rebuilds either way.
    live_.world->markDirty(*this);
}

void Collider::release() {
    // A body of its own goes whole, fixtures and all, in one pass.
    if (live_.ownBody) {
        live_.fixtures.clear();
        live_.world->destroyBody(live_.ownBody);
    } else {
        destroyFixtures();
    }
    live_.ownBody = nullptr;
    live_.body = nullptr;
}

void Collider::applyFilter() {
    live_.layer = sceneObject().layer;
    live_.sensor = isTrigger;
    for (b2Fixture* f : live_.fixtures) {
        f->SetSensor(isTrigger);
        // Box2D asks ShouldCollide again for existing contacts, so a new layer takes effect
        // without rebuilding the shapes.
        f->Refilter();
    }
    // What it rests on may no longer hold it, and Box2D would let it sleep on in the air.
    if (!live_.fixtures.empty()) {
        b2Body& body = *live_.fixtures.front()->GetBody();
        if (body.GetType() != b2_staticBody) body.SetAwake(true);
        live_.world->wakeTouching(body, &live_.fixtures);
    }
}

}  // namespace engine
