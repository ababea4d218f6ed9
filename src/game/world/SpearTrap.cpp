/*
 * Lays out a row of copies of one spear at start and sets them off one after another once the
 * character is found in a box. Start makes the spears with their movers switched off and keeps
 * them in spearList, then looks for the character at once and again every tenth of a second. The
 * first successful look ends the search and starts ThrustCo, which switches the movers on in list
 * order.
 */
#include "game/world/SpearTrap.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/world/SimplePathedMoving.hpp"

namespace game {

using engine::Vec3;

DUSK_COMPONENT(SpearTrap);

void SpearTrap::Describe(engine::TypeBuilder& b) {
    b.field("spearObj", &SpearTrap::spearObj)
        .field("numberOfSpear", &SpearTrap::numberOfSpear)
        .field("widthOfSpear", &SpearTrap::widthOfSpear)
        .field("arrangeToRight", &SpearTrap::arrangeToRight)
        .field("offset", &SpearTrap::offset)
        .field("localWaypoints", &SpearTrap::localWaypoints)
        .field("speed", &SpearTrap::speed)
        .field("delayWarning", &SpearTrap::delayWarning)
        .field("delayPerSpear", &SpearTrap::delayPerSpear)
        .field("sound", &SpearTrap::sound)
        .field("checkSize", &SpearTrap::checkSize)
        .field("checkOffset", &SpearTrap::checkOffset)
        .op("Detect", &SpearTrap::Detect);
}

void SpearTrap::Start() {
    const engine::SceneObject* spear = spearObj.get();
    if (!spear) {
        engine::Log::error("SpearTrap on \"" + sceneObject().name + "\" has no spearObj; it is off");
        return;
    }
    const Vec3 side = arrangeToRight ? transform().right() : -transform().right();
    for (int i = 0; i < numberOfSpear; ++i) {
        // With the default width of 0.3, spear 4 stands 4 * 0.3 = 1.2 units from spear 0, to the
        // left unless arrangeToRight is set.
        Vec3 at = transform().position() + side * (widthOfSpear * static_cast<float>(i)) + Vec3(offset);
        if (i == 0) at.y += 0.5f;  // the first spear stands half a unit higher
        at.z = 0;
        engine::SceneObject& made = engine().Instantiate(*spear, at, spear->transform().rotation(), &sceneObject());
        // Each spear's thrust waits on it switched off, made with the level rather than in play.
        if (auto* mover = made.AddComponent<SimplePathedMoving>()) {
            mover->setEnabled(false);
            mover->Init(0, speed, localWaypoints, false);
        }
        spearList.emplace_back(&made);
    }
    // Scheduled before the direct call below, because a successful Detect cancels the schedule;
    // the other way round the search would go on after the thrust had begun.
    InvokeRepeating("Detect", 0.1f, 0.1f);
    Detect();  // the first look is at once
}

void SpearTrap::Detect() {
    const GameManager* level = GameManager::Instance.get();
    if (!level) return;
    const engine::Vec2 centre = (transform().position() + checkOffset).xy();
    if (!engine::PhysicsWorld::of(engine()).overlapBox(centre, checkSize, 0, level->playerLayer)) return;
    CancelInvoke("Detect");  // fires once per level
    StartRoutine(ThrustCo());
}

engine::Routine SpearTrap::ThrustCo() {
    for (size_t i = 0; i < spearList.size(); ++i) {
        engine::SceneObject* spear = spearList[i].get();
        if (spear) {
            SoundManager::PlaySfx(sound);
            if (auto* mover = spear->GetComponent<SimplePathedMoving>()) mover->setEnabled(true);
        }
        // The wait is taken even for a spear that is gone, so the rhythm holds. With the defaults
        // the spears go at 0, 0.5, 0.6, 0.7 and 0.8 seconds.
        co_await engine::WaitSeconds{i == 0 ? delayWarning : delayPerSpear};
    }
}

}  // namespace game
