/*
 * Traces the beam anew each frame. Start checks the setup, finds or adds the line renderer and
 * clones the contact effects. LateUpdate then casts one segment or a chain of bounces, handing
 * each segment's end to UpdateLinePoint and each hit to hitCharacter, which ignores anything but
 * the character. Segments must be passed in rising order from 1, because each call cuts the line
 * off after its own point.
 */
#include "game/world/LaserObstacle.hpp"

#include <string>

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

DUSK_COMPONENT(LaserObstacle);

namespace {
// The beam passes through trigger areas: they are not there to be seen.
constexpr engine::QueryOptions kSolidOnly{.includeTriggers = false};

// `normal` must have length 1. For example, (3, -4) on a floor with normal (0, 1) has a dot
// product of -4 and becomes (3, 4), still 5 long.
Vec2 reflect(Vec2 v, Vec2 normal) { return v - normal * (2 * Vec2::dot(v, normal)); }
}  // namespace

void LaserObstacle::Describe(engine::TypeBuilder& b) {
    b.field("type", &LaserObstacle::type)
        .field("startPoint", &LaserObstacle::startPoint)
        .field("endPoint", &LaserObstacle::endPoint)
        .field("laserLength", &LaserObstacle::laserLength)
        .field("numberReflect", &LaserObstacle::numberReflect)
        .field("reflectLayer", &LaserObstacle::reflectLayer)
        .field("damage", &LaserObstacle::damage)
        .field("soundKillPlayer", &LaserObstacle::soundKillPlayer)
        .field("laserContactFX", &LaserObstacle::laserContactFX)
        .field("lineWidth", &LaserObstacle::lineWidth);
}

void LaserObstacle::Start() {
    if (!startPoint || (type == Type::Normal && !endPoint) || numberReflect < 1) {
        engine::Log::error("LaserObstacle on \"" + sceneObject().name +
                           "\" needs startPoint, an endPoint when straight, and numberReflect of at least 1; it is off");
        setEnabled(false);
        return;
    }
    engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (!line) line = sceneObject().AddComponent<engine::LineRenderer>();
    line->useWorldSpace = true;
    line->width = lineWidth;
    lineRen = line;
    contactFXList.clear();
    if (const engine::SceneObject* fx = laserContactFX.get())
        for (int i = 0; i < numberReflect; ++i)
            contactFXList.emplace_back(&engine().Instantiate(*fx, transform().position(), fx->transform().rotation()));
}

void LaserObstacle::UpdateLinePoint(int pos, Vec2 newPoint) {
    engine::LineRenderer* line = lineRen.get();
    const engine::SceneObject* start = startPoint.get();
    if (!line || !start) return;
    // Shrinking matters as much as growing: a line left with 4 points by the last frame drops to 2
    // at segment 1, so no old bounce stays drawn.
    line->points.resize(static_cast<size_t>(pos) + 1);
    line->points[0] = start->transform().position();
    // The beam takes its depth from the start marker, since the casts work in two dimensions.
    line->points[pos] = Vec3(newPoint.x, newPoint.y, line->points[0].z);
    if (pos - 1 < static_cast<int>(contactFXList.size()))
        if (engine::SceneObject* fx = contactFXList[pos - 1].get()) {
            fx->transform().setPosition(line->points[pos]);
            if (!fx->activeSelf()) fx->SetActive(true);
        }
}

void LaserObstacle::hitCharacter(const engine::RaycastHit& hit) {
    const engine::Collider* collider = hit.collider.get();
    Player* player = collider ? WorldLinks::playerOf(*collider) : nullptr;
    if (!player) return;
    player->TakeDamage(damage, {}, &sceneObject(), Vec3(hit.point.x, hit.point.y, 0));
    SoundManager::PlaySfx(soundKillPlayer);
}

void LaserObstacle::LateUpdate() {
    const engine::SceneObject* start = startPoint.get();
    if (!start) return;
    auto& physics = engine::PhysicsWorld::of(engine());
    const Vec2 origin = start->transform().position().xy();

    if (type == Type::Normal) {
        const engine::SceneObject* end = endPoint.get();
        if (!end) return;
        const Vec2 to = end->transform().position().xy();
        // Any solid object on any layer stops the straight beam; reflectLayer plays no part here.
        if (auto hit = physics.linecast(origin, to, engine::LayerMask::all(), kSolidOnly)) {
            UpdateLinePoint(1, hit->point);
            hitCharacter(*hit);
        } else {
            UpdateLinePoint(1, to);
        }
        return;
    }

    Vec2 from = origin;
    Vec2 dir = start->transform().up().xy();
    float remaining = laserLength;
    for (int k = 1; k <= numberReflect; ++k) {
        // Only objects on reflectLayer stop a bouncing beam, so the character is hurt by it only
        // when that mask includes the character's layer.
        auto hit = physics.raycast(from, dir, remaining, reflectLayer, kSolidOnly);
        if (!hit) {
            UpdateLinePoint(k, from + dir.normalized() * remaining);
            // Hiding has to follow UpdateLinePoint, which switches this same effect on; a segment
            // ending in open air touches nothing to mark.
            if (k - 1 < static_cast<int>(contactFXList.size()))
                if (engine::SceneObject* fx = contactFXList[k - 1].get()) fx->SetActive(false);
            return;
        }
        hitCharacter(*hit);
        UpdateLinePoint(k, hit->point);
        // The reflected vector keeps the segment's length; the next ray starts a tenth of it out.
        const Vec2 reflected = reflect(hit->point - from, hit->normal);
        // A zero vector means the ray hit at its own start, which leaves no direction to go on in.
        if (k == numberReflect || reflected.sqrLength() == 0) return;
        // Starting off the surface keeps the next ray from hitting it again at once. A ray from
        // (0, 0) hitting a wall head-on at (5, 0) reflects to (-5, 0) and goes on from (4.5, 0),
        // with `remaining` down from 30 to 25.
        from = hit->point + reflected * 0.1f;
        dir = reflected;
        remaining -= hit->distance;
    }
}

}  // namespace game
