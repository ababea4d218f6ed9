/*
 * Swings the object about z between -angle and angle, started either by Start or by a hit. Work
 * sets the two ends and the starting point, and Update moves between them, swapping the ends at
 * each turn. Independently of the swing, Update can also redraw a line through marker objects.
 */
#include "game/world/SmartRotationObject.hpp"

#include <cmath>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/world/Waypoints.hpp"

namespace game {

DUSK_COMPONENT(SmartRotationObject);

void SmartRotationObject::Describe(engine::TypeBuilder& b) {
    b.field("soundHit", &SmartRotationObject::soundHit)
        .field("startAction", &SmartRotationObject::startAction)
        .field("startDirection", &SmartRotationObject::startDirection)
        .field("disableColliderWhenWork", &SmartRotationObject::disableColliderWhenWork)
        .field("angle", &SmartRotationObject::angle)
        .field("speed", &SmartRotationObject::speed)
        .field("easeAmount", &SmartRotationObject::easeAmount)
        .field("drawLine", &SmartRotationObject::drawLine)
        .field("objectLocalWaypoints", &SmartRotationObject::objectLocalWaypoints)
        .field("lineWidth", &SmartRotationObject::lineWidth)
        .field("offsetLineZ", &SmartRotationObject::offsetLineZ);
}

void SmartRotationObject::Start() {
    engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (!line && drawLine) line = sceneObject().AddComponent<engine::LineRenderer>();
    if (line) {
        line->useWorldSpace = true;
        line->width = lineWidth;
        // One point per marker, at zero until Update first fills them in.
        line->points.assign(objectLocalWaypoints.size(), {});
        lineRen = line;
    }
    if (startAction == StartRotate::AutoRotate) Work(startDirection);
}

// The ends are kept as 0 and twice the angle, and Update subtracts angle to centre them. With
// angle 30 and Left, the swing runs from 60 to 0 and starts halfway, which before easing is 30 -
// 30 = 0, hanging straight.
void SmartRotationObject::Work(StartDirection direction) {
    isWorking = true;
    percentBetweenWaypoints = 0.5f;
    const float a = 2 * angle;
    from = direction == StartDirection::Left ? a : 0;
    to = direction == StartDirection::Left ? 0 : a;
    // Nothing here enables them again.
    if (disableColliderWhenWork)
        for (engine::Collider* c : sceneObject().GetComponents<engine::Collider>()) c->setEnabled(false);
}

void SmartRotationObject::Update() {
    if (engine::LineRenderer* line = lineRen.get(); line && drawLine && objectLocalWaypoints.size() >= 2) {
        line->points.resize(objectLocalWaypoints.size());
        // A marker that is gone leaves its point at the last known place.
        for (size_t i = 0; i < objectLocalWaypoints.size(); ++i)
            if (const engine::SceneObject* marker = objectLocalWaypoints[i].get())
                line->points[i] = marker->transform().position() + engine::Vec3{0, 0, offsetLineZ};
    }
    // A swing of no width hangs still.
    if (!isWorking || from == to) return;
    // Dividing by the width makes speed degrees per second before easing: at speed 60, a 60 degree
    // swing takes one second. The test above keeps the width from being zero.
    float p = engine::math::clamp01(percentBetweenWaypoints + engine().time.deltaTime * speed / std::fabs(from - to));
    const float value = engine::math::lerp(from, to, Waypoints::Ease(p, easeAmount));
    // The value is already taken, so this frame shows the end itself; restarting at 0 with swapped
    // ends continues from that same angle.
    if (p >= 1) {
        p = 0;
        std::swap(from, to);
    }
    percentBetweenWaypoints = p;
    transform().setEulerAngles({0, 0, value - angle});
}

void SmartRotationObject::TakeDamage(int, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
    SoundManager::PlaySfx(soundHit);
    // A hit on a swinging object is heard but does not restart the swing.
    if (isWorking) return;
    if (!instigator) {
        Work(startDirection);  // nobody to swing away from
        return;
    }
    // Swings away from the hitter: one on the left sends it Right. Equal x counts as Left.
    Work(instigator->transform().position().x < transform().position().x ? StartDirection::Right : StartDirection::Left);
}

}  // namespace game
