#pragma once
// Box2D's broadphase takes callback classes; these let a lambda be the callback.
#include <box2d/box2d.h>

#include <cstddef>
#include <type_traits>

namespace engine::broadphase {

// Box2D keeps a fixture's broadphase proxies in an array it only lends out through the proxies'
// boxes; the box is the first member, so its address is the proxy's.
inline const b2FixtureProxy& proxyOf(const b2Fixture& fixture) {
    static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);
    return *reinterpret_cast<const b2FixtureProxy*>(&fixture.GetAABB(0));
}

// Calls `visit(proxy)` for every fixture proxy whose box meets `box`.
template <class F>
void query(const b2BroadPhase& broadPhase, const b2AABB& box, F&& visit) {
    struct Visitor {
        const b2BroadPhase& broadPhase;
        F& visit;
        bool QueryCallback(int32 proxyId) {
            visit(*static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId)));
            return true;
        }
    } visitor{broadPhase, visit};
    broadPhase.Query(&visitor, box);
}

// Calls `visit(input, proxy)` for every fixture proxy the segment may cross; its result is
// Box2D's: -1 to ignore the proxy, 0 to stop, otherwise the fraction to clip the segment to.
template <class F>
void rayCast(const b2BroadPhase& broadPhase, const b2RayCastInput& input, F&& visit) {
    struct Visitor {
        const b2BroadPhase& broadPhase;
        F& visit;
        float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
            return visit(in, *static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId)));
        }
    } visitor{broadPhase, visit};
    broadPhase.RayCast(&visitor, input);
}

}  // namespace engine::broadphase
