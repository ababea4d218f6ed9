// The queries of PhysicsWorld: rays, shape casts and overlaps.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/physics/Box2DMath.hpp"
#include "engine/physics/BroadPhaseVisit.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/ShapeDistance.hpp"
#include "engine/physics/ShapeRules.hpp"

namespace engine {
namespace {

using shapes::finite;

// Shared filter of rays, shape casts and overlaps: the collider's layer must be in the mask, and a
// trigger passes only when the options include triggers.
bool accepts(const Collider& c, LayerMask mask, QueryOptions options) {
    return mask.contains(c.layer()) && (options.includeTriggers || !c.isTrigger);
}

// The edges count as inside, so a point exactly on the border of the box is contained. A NaN
// coordinate fails each comparison and is outside.
bool contains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

using RawHit = PhysicsWorld::RawRayHit;

// Nearest first, then the lower collider serial, then the lower child index. The ties make the
// order of hits independent of the order in which the broad phase reports them; two hits at
// fraction 0.5 on serials 7 and 3 come out as 3, 7.
bool before(const RawHit& a, const RawHit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    if (a.collider != b.collider) return a.collider->serial() < b.collider->serial();
    return a.child < b.child;
}

}  // namespace

// The moving or probing shape of a query: a point, a disc, a segment or a box.
struct PhysicsWorld::QueryShape {
    b2Vec2 vertices[4];
    int count = 1;
    float radius = 0;
    b2Transform transform;
    bool valid = true;

    // Starts as a single vertex at the local origin, which with count 1 and radius 0 is a point;
    // the factories below widen it. Non-finite input only clears valid, so the queries must check
    // that flag before they use the shape.
    QueryShape(Vec2 centre, float angleDegrees) {
        vertices[0].SetZero();
        valid = finite(centre) && std::isfinite(angleDegrees);
        transform.Set(toB2(centre), angleDegrees * kDeg2Rad);
    }
    static QueryShape point(Vec2 p) { return QueryShape(p, 0); }
    static QueryShape circle(Vec2 centre, float r) {
        QueryShape q(centre, 0);
        q.radius = r;
        // A radius of zero is allowed and acts as a point; a negative, infinite or NaN one makes
        // the query find nothing.
        q.valid = q.valid && std::isfinite(r) && r >= 0;
        return q;
    }
    // A box with a zero side is a segment, with both a point.
    static QueryShape box(Vec2 centre, Vec2 size, float angleDegrees) {
        QueryShape q(centre, angleDegrees);
        q.valid = q.valid && finite(size);
        // Half extents, with the sign dropped: a size of (-4, 2) gives the same box as (4, 2),
        // with corners at x = -2 and 2 and y = -1 and 1.
        const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
        if (hx > 0 && hy > 0) {
            q.vertices[0].Set(-hx, -hy);
            q.vertices[1].Set(hx, -hy);
            q.vertices[2].Set(hx, hy);
            q.vertices[3].Set(-hx, hy);
            q.count = 4;
        } else if (hx > 0 || hy > 0) {
            // One half extent is zero here, so these two opposite corners lie on one local axis: a
            // size of (4, 0) becomes the segment from (-2, 0) to (2, 0), which the transform then
            // turns.
            q.vertices[0].Set(-hx, -hy);
            q.vertices[1].Set(hx, hy);
            q.count = 2;
        }
        return q;
    }

    Vec2 centre() const { return fromB2(transform.p); }
    // Valid while this shape lives (it points into the vertices).
    b2DistanceProxy proxy() const {
        b2DistanceProxy p;
        p.Set(vertices, count, radius);
        return p;
    }
    // World box of the shape after moving it by shift, which is in world units and applied after
    // the rotation. The radius is added last because it is not part of the vertices: a disc of
    // radius 2 at (3, 0) with a shift of (5, 0) gives (6, -2) to (10, 2).
    b2AABB bounds(b2Vec2 shift = {0, 0}) const {
        b2AABB box;
        box.lowerBound = box.upperBound = b2Mul(transform, vertices[0]) + shift;
        for (int i = 1; i < count; ++i) {
            b2Vec2 v = b2Mul(transform, vertices[i]) + shift;
            box.lowerBound = b2Min(box.lowerBound, v);
            box.upperBound = b2Max(box.upperBound, v);
        }
        box.lowerBound -= b2Vec2(radius, radius);
        box.upperBound += b2Vec2(radius, radius);
        return box;
    }
};

// Distance to the farthest corner of reach_, plus one unit of margin. With a reach_ of (0, 0) to
// (10, 10) and an origin of (-5, 0), dx is 15 and dy is 10, so the result is about 19.03. Callers
// check hasReach_ first.
float PhysicsWorld::reachFrom(Vec2 origin) const {
    // Past this distance from the origin there is nothing to hit: infinite casts stop there.
    const float dx = std::max(std::fabs(origin.x - reach_.lowerBound.x), std::fabs(origin.x - reach_.upperBound.x));
    const float dy = std::max(std::fabs(origin.y - reach_.lowerBound.y), std::fabs(origin.y - reach_.upperBound.y));
    return std::sqrt(dx * dx + dy * dy) + 1;
}

// ---- rays ---------------------------------------------------------------------------------------

void PhysicsWorld::rayQuery(Vec2 origin, Vec2 direction, float distance, LayerMask mask, QueryOptions options,
                            bool firstOnly, std::vector<RaycastHit>& out) {
    out.clear();
    // Anything waiting to be brought into Box2D has changed since an open region looked around.
    if (!dirtyBodies_.empty() || !dirtyColliders_.empty()) region_.current = false;
    sync();
    // An infinite distance is accepted, since it is cut down to the reach below; NaN and negative
    // ones leave out empty. This check has to follow sync(), which may change what the world
    // holds.
    if (!hasReach_ || !finite(origin) || !finite(direction) || std::isnan(distance) || distance < 0) return;
    const float length = direction.length();
    const Vec2 dir = length > 0 ? direction / length : Vec2{};
    // The cast is done over this length, so Box2D's fractions are fractions of reach and not of
    // the requested distance.
    const float reach = std::min(distance, reachFrom(origin));

    // A ray that starts inside a shape gets nothing from Box2D, so a point test on the shapes
    // under the origin gives those their distance-0 hit. One hit per collider: its nearest piece.
    std::vector<RawHit>& raw = rawRayHits_;
    raw.clear();
    // Marks the colliders met by this query. A collider whose stamp differs has no entry in raw
    // yet, so nothing has to be cleared between queries.
    const uint32_t stamp = ++queryStamp_;
    const b2Vec2 backwards = toB2(-dir);
    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(origin + dir * reach);
    input.maxFraction = 1;
    // Box2D asserts on a segment of no length: one that rounds to nothing only finds what it starts in.
    const bool segment = (input.p2 - input.p1).LengthSquared() > 0;
    // The hit of one piece of a shape whose box the ray meets (its fraction, or -1 for none), kept
    // when it is its collider's nearest.
    auto test = [&](const b2Fixture& f, int child, const b2AABB& box, const b2RayCastInput& in) {
        Collider* c = Collider::ofFixture(f);
        if (!accepts(*c, mask, options)) return -1.0f;
        RawHit hit{c, 0, backwards, child};
        b2RayCastOutput cast;
        // Starting inside keeps the hit as set up above: fraction 0 and a normal pointing back
        // along the ray. The box check comes first because it is cheaper than the exact point
        // test.
        if (contains(box, input.p1) && f.TestPoint(input.p1)) {
        } else if (segment && f.RayCast(&cast, in, child)) {
            hit = {c, cast.fraction, cast.normal, child};
        } else {
            return -1.0f;
        }
        Collider::Live& live = c->live_;
        // The first piece met appends an entry and remembers its index; later pieces of the same
        // collider may only replace that entry. The indexes hold because raw is not sorted until
        // all pieces have been tested.
        if (live.queryStamp != stamp) {
            live.queryStamp = stamp;
            live.queryIndex = static_cast<uint32_t>(raw.size());
            raw.push_back(hit);
        } else if (before(hit, raw[live.queryIndex])) {
            raw[live.queryIndex] = hit;
        }
        return hit.fraction;
    };
    // The region's list replaces the tree walk when it covers the whole ray. A query for the first
    // hit alone always takes the tree, where each hit can shorten the rest of the walk.
    if (!firstOnly && regionHolds(input)) {
        b2AABB ray;
        ray.lowerBound = b2Min(input.p1, input.p2);
        ray.upperBound = b2Max(input.p1, input.p2);
        for (const RegionEntry& e : region_.entries) {
            // Only what is still in the simulation: a collider switched off since the look-up has
            // no fixtures left to test.
            if (proxyLife(e.proxy) != e.life) continue;
            const b2AABB& box = e.fixture->GetAABB(e.child);
            // A coarse filter: the box around a slanted ray is much larger than the ray, so the
            // exact test still decides.
            if (b2TestOverlap(box, ray)) test(*e.fixture, e.child, box, input);
        }
    } else if (segment) {
        const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
        broadphase::rayCast(broadPhase, input, [&](const b2RayCastInput& in, const b2FixtureProxy& proxy) {
            const float fraction = test(*proxy.fixture, proxy.childIndex, proxy.aabb, in);
            // A negative return tells the walk to ignore this proxy and go on with the ray
            // unshortened.
            if (fraction < 0) return -1.0f;
            // Returning the current limit leaves the ray at its full length, so farther colliders
            // are still reported.
            if (!firstOnly) return in.maxFraction;
            // Clip to the nearest so far, but keep looking for an earlier-created collider the
            // ray also starts in.
            return std::max(fraction, FLT_MIN);
        });
    } else {
        // With no segment to cast, a box of zero size at the origin finds the proxies that may
        // contain it.
        b2AABB box{input.p1, input.p1};
        broadphase::query(world_.GetContactManager().m_broadPhase, box,
                          [&](const b2FixtureProxy& proxy) { test(*proxy.fixture, proxy.childIndex, proxy.aabb, input); });
    }
    std::sort(raw.begin(), raw.end(), before);
    // Clipping does not remove hits recorded before a nearer one was found, so raw may hold
    // several even for a first-hit query.
    if (firstOnly && raw.size() > 1) raw.resize(1);

    out.reserve(raw.size());
    for (const RawHit& hit : raw) {
        // Turns the fraction of reach back into world units, then into a fraction of the requested
        // distance. With 100 requested, a reach of 20 and a hit at 0.25, travelled is 5 and the
        // reported fraction is 0.05.
        const float travelled = hit.fraction * reach;
        out.push_back({origin + dir * travelled, fromB2(hit.normal), travelled,
                       std::isfinite(distance) && distance > 0 ? travelled / distance : 0.0f, hit.collider});
    }
}

// Both ends inside are enough, because a box is convex and so holds the whole segment between
// them. The far end tested is the one already shortened to the reach.
bool PhysicsWorld::regionHolds(const b2RayCastInput& ray) const {
    return region_.open && region_.current && contains(region_.box, ray.p1) && contains(region_.box, ray.p2);
}

// Gathers the proxies in the box once, so that rayQuery can go through them instead of the tree
// for each ray. Only the outermost region does so: one made while another is open has opened_
// false, and neither replaces the entries nor closes the region when it ends.
PhysicsWorld::RayRegion::RayRegion(PhysicsWorld& world, Rect box) : world_(world), opened_(!world.region_.open) {
    if (!opened_) return;
    Region& region = world.region_;
    // Pending changes must reach Box2D before the look-up, or the entries would describe the old
    // state.
    world.sync();
    region.open = true;
    region.current = world.hasReach_ && std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) &&
                     std::isfinite(box.height);
    region.entries.clear();
    // The region stays open but not current, so regionHolds refuses each ray and the queries fall
    // back to the broad phase.
    if (!region.current) return;
    region.box.lowerBound = {box.x, box.y};
    region.box.upperBound = {box.x + box.width, box.y + box.height};
    broadphase::query(world.world_.GetContactManager().m_broadPhase, region.box, [&](const b2FixtureProxy& proxy) {
        // The life recorded with the proxy id lets rayQuery notice that the proxy has since gone
        // or been replaced, before it touches the stored fixture pointer.
        region.entries.push_back({proxy.fixture, proxy.childIndex, proxy.proxyId, world.proxyLife(proxy.proxyId)});
    });
}

PhysicsWorld::RayRegion::~RayRegion() {
    if (opened_) world_.region_.open = world_.region_.current = false;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                QueryOptions options) {
    // Uses a member vector as the result buffer, so its capacity is kept from call to call; each
    // call overwrites the previous contents.
    rayQuery(origin, direction, distance, mask, options, true, rayScratch_);
    if (rayScratch_.empty()) return std::nullopt;
    return rayScratch_.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                 QueryOptions options) {
    std::vector<RaycastHit> hits;
    rayQuery(origin, direction, distance, mask, options, false, hits);
    return hits;
}

void PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, QueryOptions options,
                              std::vector<RaycastHit>& out) {
    rayQuery(origin, direction, distance, mask, options, false, out);
}

// The length of the line is the requested distance, so the hit's fraction runs from from to to: on
// a line from (0, 0) to (6, 8), a hit after 5 units has fraction 0.5. Equal ends give distance 0,
// which finds only what surrounds the point.
std::optional<RaycastHit> PhysicsWorld::linecast(Vec2 from, Vec2 to, LayerMask mask, QueryOptions options) {
    return raycast(from, to - from, (to - from).length(), mask, options);
}

// ---- shape casts --------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::shapeCast(const QueryShape& shape, Vec2 direction, float distance,
                                                  LayerMask mask, QueryOptions options) {
    sync();
    if (!hasReach_ || !shape.valid || !finite(direction) || std::isnan(distance) || distance < 0) return std::nullopt;
    const float length = direction.length();
    const Vec2 dir = length > 0 ? direction / length : Vec2{};
    const b2AABB start = shape.bounds();
    const float size = (start.upperBound - start.lowerBound).Length();
    // The size of the shape is added because its edge can touch something before or after its
    // centre gets there. Without a direction the reach is 0, and only what the shape already
    // touches can be hit.
    const float reach = length > 0 ? std::min(distance, reachFrom(shape.centre()) + size) : 0.0f;
    const b2Vec2 translation = toB2(dir * reach);

    std::vector<const b2Fixture*>& candidates = candidateScratch_;
    candidates.clear();
    b2AABB swept = start;
    // The box around the start and end boxes covers all positions between them, as the move is
    // straight and the shape does not turn.
    swept.Combine(shape.bounds(translation));
    broadphase::query(world_.GetContactManager().m_broadPhase, swept, [&](const b2FixtureProxy& proxy) {
        if (accepts(*Collider::ofFixture(*proxy.fixture), mask, options)) candidates.push_back(proxy.fixture);
    });

    const b2DistanceProxy moving = shape.proxy();
    struct Best {
        Collider* collider = nullptr;
        // Beyond the valid range of 0 to 1, so the first hit always replaces it, and the tie-break
        // on serials never sees a null collider.
        float lambda = 2;
        b2Vec2 point{0, 0}, normal{0, 0};
    } best;
    for (const b2Fixture* f : candidates) {
        Collider* c = Collider::ofFixture(*f);
        b2DistanceProxy fixed;
        shapes::setProxy(fixed, *f);
        const b2Transform& xf = f->GetBody()->GetTransform();
        shapes::Separation d = shapes::separation(fixed, xf, moving, shape.transform);
        float lambda = 0;
        b2Vec2 point = shape.transform.p, normal = toB2(-dir);
        // A shape that already touches skips the search and keeps lambda 0, its own centre as the
        // point and the reversed direction as the normal.
        if (d.distance > shapes::kTouching) {
            if (reach <= 0) continue;
            auto distanceAt = [&](float at) {
                b2Transform moved = shape.transform;
                moved.p += at * translation;
                return shapes::separation(fixed, xf, moving, moved);
            };
            // Box2D's cast aims a skin short of the surface (and round pairs a little past it),
            // or gives up when it starts inside the skin. Exact distances then close the gap:
            // distance is convex along a straight move, so Newton steps from a separated start
            // never pass the touching point.
            b2ShapeCastInput input;
            input.proxyA = fixed;
            input.proxyB = moving;
            input.transformA = xf;
            input.transformB = shape.transform;
            input.translationB = translation;
            b2ShapeCastOutput cast;
            if (b2ShapeCast(&cast, &input)) {
                lambda = cast.lambda;
                // The cast landed in overlap, past the touching point, where no separating
                // direction exists. Restart from the separated start so that the steps approach
                // from outside.
                if (distanceAt(lambda).distance <= 0) lambda = 0;
            } else if (d.distance > 4 * b2_polygonRadius) {
                continue;
            }
            bool hit = false;
            for (int i = 0; i < 32; ++i) {
                d = distanceAt(lambda);
                if (d.distance <= shapes::kTouching) {
                    hit = true;
                    break;
                }
                // Speed of approach per unit of lambda, with the normal pointing from the fixed
                // shape to the moving one. For a gap of 2, a translation of (10, 0) and a normal
                // of (-1, 0), closing is 10 and lambda grows by 0.2. At zero or below the gap no
                // longer shrinks, and by convexity it will not shrink later.
                const float closing = -b2Dot(translation, d.normal);
                if (closing <= 0) break;
                // Remembered while still apart, because separation() gives a zero normal once the
                // distance is zero.
                normal = d.normal;
                lambda += d.distance / closing;
                if (lambda > 1) break;
            }
            // A later contact than the best cannot win, so the probe below is spared; an equal one
            // goes on to the serial comparison.
            if (!hit || lambda > best.lambda) continue;
            point = d.pointA;
            // A face met head-on: the face's own normal, exact, from a short ray at it.
            b2RayCastInput probe;
            probe.p1 = point + 0.05f * normal;
            probe.p2 = point - 0.05f * normal;
            probe.maxFraction = 1;
            b2RayCastOutput face;
            if (f->RayCast(&face, probe, 0) && b2Dot(face.normal, normal) > 0.99f) normal = face.normal;
        }
        if (lambda < best.lambda || (lambda == best.lambda && c->serial() < best.collider->serial()))
            best = {c, lambda, point, normal};
    }
    if (!best.collider) return std::nullopt;
    const float travelled = best.lambda * reach;
    return RaycastHit{fromB2(best.point), fromB2(best.normal), travelled,
                      std::isfinite(distance) && distance > 0 ? travelled / distance : 0.0f, best.collider};
}

std::optional<RaycastHit> PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   LayerMask mask, QueryOptions options) {
    return shapeCast(QueryShape::circle(origin, radius), direction, distance, mask, options);
}

std::optional<RaycastHit> PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                                LayerMask mask, QueryOptions options) {
    return shapeCast(QueryShape::box(origin, size, angle), direction, distance, mask, options);
}

// ---- overlaps -----------------------------------------------------------------------------------

void PhysicsWorld::overlapQuery(const QueryShape& shape, LayerMask mask, QueryOptions options,
                                std::vector<OverlapHit>& out) {
    out.clear();
    sync();
    if (!hasReach_ || !shape.valid) return;
    std::vector<const b2Fixture*>& candidates = candidateScratch_;
    candidates.clear();
    broadphase::query(world_.GetContactManager().m_broadPhase, shape.bounds(), [&](const b2FixtureProxy& proxy) {
        if (accepts(*Collider::ofFixture(*proxy.fixture), mask, options)) candidates.push_back(proxy.fixture);
    });

    const b2DistanceProxy probe = shape.proxy();
    const b2Vec2 centre = shape.transform.p;
    b2DistanceProxy centrePoint;
    // The proxy keeps a pointer to centre, so that variable must outlive it. The point is already
    // in world coordinates, hence the identity transform.
    centrePoint.Set(&centre, 1, 0);
    b2Transform identity;
    identity.SetIdentity();
    const uint32_t stamp = ++queryStamp_;
    for (const b2Fixture* f : candidates) {
        b2DistanceProxy fixed;
        shapes::setProxy(fixed, *f);
        const b2Transform& xf = f->GetBody()->GetTransform();
        // The broad phase compares boxes only, so a candidate may still be clear of the shape
        // itself.
        if (shapes::separation(fixed, xf, probe, shape.transform).distance > shapes::kTouching) continue;
        Collider* c = Collider::ofFixture(*f);
        OverlapHit hit{c, fromB2(centre), 0};
        if (!f->TestPoint(centre)) {
            const shapes::Separation d = shapes::separation(fixed, xf, centrePoint, identity);
            hit.point = fromB2(d.pointA);
            hit.distance = d.distance;
        }
        // One entry per collider: its piece nearest the centre.
        Collider::Live& live = c->live_;
        if (live.queryStamp == stamp) {
            OverlapHit& kept = out[live.queryIndex];
            // On equal distances the piece found first stays.
            if (hit.distance < kept.distance) kept = hit;
            continue;
        }
        live.queryStamp = stamp;
        live.queryIndex = static_cast<uint32_t>(out.size());
        out.push_back(hit);
    }
    // Must come after the loop, since queryIndex refers to positions in the unsorted vector.
    std::sort(out.begin(), out.end(),
              [](const OverlapHit& a, const OverlapHit& b) { return a.collider->serial() < b.collider->serial(); });
}

// Returns the overlap with the lowest collider serial, which need not be the one nearest the
// centre.
std::optional<OverlapHit> PhysicsWorld::firstOverlap(const QueryShape& shape, LayerMask mask, QueryOptions options) {
    overlapQuery(shape, mask, options, overlapScratch_);
    if (overlapScratch_.empty()) return std::nullopt;
    return overlapScratch_.front();
}

std::optional<OverlapHit> PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask, QueryOptions options) {
    return firstOverlap(QueryShape::point(point), mask, options);
}

std::vector<OverlapHit> PhysicsWorld::overlapPointAll(Vec2 point, LayerMask mask, QueryOptions options) {
    std::vector<OverlapHit> hits;
    overlapQuery(QueryShape::point(point), mask, options, hits);
    return hits;
}

std::optional<OverlapHit> PhysicsWorld::overlapCircle(Vec2 centre, float radius, LayerMask mask, QueryOptions options) {
    return firstOverlap(QueryShape::circle(centre, radius), mask, options);
}

std::vector<OverlapHit> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, LayerMask mask, QueryOptions options) {
    std::vector<OverlapHit> hits;
    overlapQuery(QueryShape::circle(centre, radius), mask, options, hits);
    return hits;
}

void PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, LayerMask mask, QueryOptions options,
                                    std::vector<OverlapHit>& out) {
    overlapQuery(QueryShape::circle(centre, radius), mask, options, out);
}

std::optional<OverlapHit> PhysicsWorld::overlapBox(Vec2 centre, Vec2 size, float angle, LayerMask mask,
                                                   QueryOptions options) {
    return firstOverlap(QueryShape::box(centre, size, angle), mask, options);
}

std::vector<OverlapHit> PhysicsWorld::overlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask,
                                                    QueryOptions options) {
    std::vector<OverlapHit> hits;
    overlapQuery(QueryShape::box(centre, size, angle), mask, options, hits);
    return hits;
}

void PhysicsWorld::overlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask, QueryOptions options,
                                 std::vector<OverlapHit>& out) {
    overlapQuery(QueryShape::box(centre, size, angle), mask, options, out);
}

}  // namespace engine
