/*
 * Moves the character or an object from one end of a pair to the other, choosing the end by the
 * position the caller passes in.
 */
#include "game/world/Teleport.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(Teleport);

void Teleport::Describe(engine::TypeBuilder& b) {
    b.field("position1", &Teleport::position1)
        .field("position2", &Teleport::position2)
        .field("teleportTimer", &Teleport::teleportTimer)
        .field("sound", &Teleport::sound);
}

engine::SceneObject* Teleport::destination(engine::Vec3 currentPos) const {
    const engine::SceneObject* first = position1.get();
    // The comparison is exact, so position1 must lie precisely where its caller reports; a
    // slightly different position leads to position1 itself.
    return first && currentPos == first->transform().position() ? position2.get() : position1.get();
}

void Teleport::TeleportPlayer(engine::Vec3 currentPos) {
    SoundManager::PlaySfx(sound);
    Player* player = WorldLinks::levelPlayer();
    engine::SceneObject* to = destination(currentPos);
    if (player && to) player->Teleport(to, teleportTimer);
}

void Teleport::TeleportObj(engine::Vec3 currentPos, engine::SceneObject& obj) {
    SoundManager::PlaySfx(sound);
    // An object sent from one end is remembered; its next call, on arrival, only clears the
    // memory, and the call after that sends it again.
    if (lastObj.get() == &obj) {
        lastObj = nullptr;  // it has just arrived through here
        return;
    }
    lastObj = &obj;
    if (const engine::SceneObject* to = destination(currentPos)) obj.transform().setPosition(to->transform().position());
}

}  // namespace game
