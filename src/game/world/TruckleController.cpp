/*
 * Moves two platforms in opposition, like the ends of a rope over a pulley. LateUpdate reads the
 * standing flags to choose between drifting back to balance and sinking the loaded side, and Tilt
 * carries out each step on both platforms. Start must have stored the original positions first, as
 * the drift measures from them. While isLimited is set, LateUpdate does nothing.
 */
#include "game/world/TruckleController.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/player/Player.hpp"
#include "game/world/PlatformController.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

using engine::Vec3;

DUSK_COMPONENT(TruckleController);

void TruckleController::Describe(engine::TypeBuilder& b) {
    b.field("firstPlatform", &TruckleController::firstPlatform)
        .field("secondPlatform", &TruckleController::secondPlatform)
        .field("limitLeftPoint", &TruckleController::limitLeftPoint)
        .field("limitRightPoint", &TruckleController::limitRightPoint)
        .field("speedHasPlayer", &TruckleController::speedHasPlayer)
        .field("speedNoPlayer", &TruckleController::speedNoPlayer);
}

void TruckleController::Start() {
    if (!firstPlatform || !secondPlatform || !limitLeftPoint || !limitRightPoint) {
        engine::Log::error("TruckleController on \"" + sceneObject().name +
                           "\" needs firstPlatform, secondPlatform, limitLeftPoint and limitRightPoint; it does nothing");
        setEnabled(false);
        return;
    }
    originalLeftPoint = firstPlatform->transform().position();
    originalRightPoint = secondPlatform->transform().position();
}

void TruckleController::Tilt(float down) {
    PlatformController* first = firstPlatform.get();
    PlatformController* second = secondPlatform.get();
    if (!first || !second || down == 0) return;
    // For down = 0.5 the first side moves 0.5 against its own up axis and the second 0.5 along its
    // own. Riders are worked out before each side moves.
    for (auto [side, amount] : {std::pair{first, -down}, std::pair{second, down}}) {
        const Vec3 displacement = side->transform().up() * amount;
        side->UpdateRaycastOrigins();
        side->CalculatePassengerMovement(displacement);
        side->MoveCarrying(displacement);
    }
}

void TruckleController::LateUpdate() {
    const PlatformController* first = firstPlatform.get();
    const PlatformController* second = secondPlatform.get();
    const engine::SceneObject* leftLimit = limitLeftPoint.get();
    const engine::SceneObject* rightLimit = limitRightPoint.get();
    if (isLimited || !first || !second || !leftLimit || !rightLimit) return;
    const float v = engine().time.deltaTime;
    const float firstY = first->transform().position().y;
    const float secondY = second->transform().position().y;

    if (!isPlayerStand) {
        // Back toward the balance, stopping exactly there.
        const float offBalance = firstY - originalLeftPoint.y;
        if (offBalance == 0) return;
        const float step = speedNoPlayer * v;
        // The last step is cut to the remainder: 0.01 off balance with a step of 0.016 moves
        // exactly 0.01 instead of swinging past.
        if (std::fabs(offBalance) <= step) {
            Tilt(offBalance);
            isLimited = true;
        } else {
            Tilt(offBalance > 0 ? step : -step);
        }
        return;
    }
    const Player* player = WorldLinks::levelPlayer();
    // The stand flag alone does not sink the pair: an object must be standing on it or the player
    // must be grounded.
    if (!isObjectStandingOn && !(player && player->isGrounded())) return;
    const float step = speedHasPlayer * v;
    if (!isPlayerStandOnRight) {
        const float room = rightLimit->transform().position().y - secondY;  // how far the right side may rise
        if (room <= step) {
            // With 0.03 of room and a step of 0.04 the pair moves 0.03. Room below zero is taken
            // as 0, so a side already past its marker is not pulled back.
            Tilt(std::max(room, 0.0f));
            isLimited = true;
        } else {
            Tilt(step);
        }
    } else {
        // The mirror case: the first side rises, so its marker sets the limit and Tilt gets a
        // negative amount.
        const float room = leftLimit->transform().position().y - firstY;
        if (room <= step) {
            Tilt(-std::max(room, 0.0f));
            isLimited = true;
        } else {
            Tilt(-step);
        }
    }
}

}  // namespace game
