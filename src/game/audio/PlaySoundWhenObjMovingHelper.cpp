/*
 * A repeating check compares the object's position with the one stored by the previous check, and
 * turns the inherited loop up or down through hear.
 */
#include "game/audio/PlaySoundWhenObjMovingHelper.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(PlaySoundWhenObjMovingHelper);

void PlaySoundWhenObjMovingHelper::Describe(engine::TypeBuilder& b) {
    ProximityLoop::Describe(b);
    b.op("CheckingMoving", &PlaySoundWhenObjMovingHelper::CheckingMoving);
}

void PlaySoundWhenObjMovingHelper::Start() {
    startLoop("CheckingMoving");
    // The starting point for the first check; without it an object standing still away from the
    // origin would count as moved.
    lastPos = transform().position();
}

void PlaySoundWhenObjMovingHelper::CheckingMoving() {
    const engine::Vec3 position = transform().position();
    hear(Audible(lastPos, position, playerPosition(), playDistancePlayer));
    lastPos = position;
}

bool PlaySoundWhenObjMovingHelper::Audible(engine::Vec3 lastPos, engine::Vec3 position,
                                           std::optional<engine::Vec3> player, float playDistance) {
    // The comparison is exact and includes z, while the range test below ignores z: an offset of 3
    // and 4 is 5 units, inside the default range of 6.
    const bool moved = engine::Vec3::distance(lastPos, position) != 0;
    return moved && player && engine::Vec2::distance(player->xy(), position.xy()) < playDistance;
}

}  // namespace game
