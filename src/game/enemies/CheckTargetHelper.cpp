/*
 * Finds the object an enemy's probe touches on the side asked for, by one overlap query for a box
 * or circle or by a fan of line casts. CheckTarget picks the query from checkTargetType, limits it
 * to targetLayer and returns the object of the collider hit, or null. It also writes to its own
 * fields: dir, checkPoint when unset, and either limitUp or the offset in use.
 */
#include "game/enemies/CheckTargetHelper.hpp"

#include <cmath>

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace game {

DUSK_COMPONENT(CheckTargetHelper);

void CheckTargetHelper::Describe(engine::TypeBuilder& b) {
    b.field("checkTargetType", &CheckTargetHelper::checkTargetType)
        .field("targetLayer", &CheckTargetHelper::targetLayer)
        .field("checkPoint", &CheckTargetHelper::checkPoint)
        .field("detectDistance", &CheckTargetHelper::detectDistance)
        .field("width", &CheckTargetHelper::width)
        .field("numberLineCheck", &CheckTargetHelper::numberLineCheck)
        .field("radius", &CheckTargetHelper::radius)
        .field("circleOffset", &CheckTargetHelper::circleOffset)
        .field("size", &CheckTargetHelper::size)
        .field("boxOffset", &CheckTargetHelper::boxOffset);
}

namespace {
// An empty result and a hit whose collider reference is null both give null.
engine::SceneObject* objectOf(const std::optional<engine::OverlapHit>& hit) {
    engine::Collider* c = hit ? hit->collider.get() : nullptr;
    return c ? &c->sceneObject() : nullptr;
}
}  // namespace

engine::SceneObject* CheckTargetHelper::CheckTarget(int direction) {
    if (!checkPoint) checkPoint = &sceneObject();
    dir = direction;
    const engine::Transform& point = checkPoint->transform();
    engine::Vec2 origin = point.position().xy();
    float side = direction == 1 ? 1.0f : -1.0f;
    auto& physics = engine::PhysicsWorld::of(engine());
    switch (checkTargetType) {
    case CheckTargetType::Box:
        // The sign is rebuilt from the size each time, so repeated calls don't flip it: an x of 2
        // becomes -2 for the left and 2 again for the right.
        boxOffset.x = std::fabs(boxOffset.x) * side;
        return objectOf(physics.overlapBox(origin + boxOffset, size, 0, targetLayer));
    case CheckTargetType::Circle:
        circleOffset.x = std::fabs(circleOffset.x) * side;
        return objectOf(physics.overlapCircle(origin + circleOffset, radius, targetLayer));
    case CheckTargetType::LookAHead: break;
    }
    engine::Vec3 up = point.up();
    engine::Vec3 from = point.position();
    limitUp = from + engine::Vec3{side, 0, 0} * detectDistance + up * (width * 0.5f);
    engine::SceneObject* seen = nullptr;
    for (int i = 0; i <= numberLineCheck; ++i) {
        // One line straight to limitUp when there is a single line.
        float share = numberLineCheck > 0 ? static_cast<float>(i) / static_cast<float>(numberLineCheck) : 0;
        // With width 5 and numberLineCheck 5, six lines run, ending at 2.5, 1.5, 0.5, -0.5, -1.5
        // and -2.5 along up.
        engine::Vec3 to = limitUp - up * (width * share);
        // A later hit replaces an earlier one, so the last line that hits decides.
        if (auto hit = physics.linecast(from.xy(), to.xy(), targetLayer))
            if (engine::Collider* c = hit->collider.get()) seen = &c->sceneObject();
    }
    return seen;
}

}  // namespace game
