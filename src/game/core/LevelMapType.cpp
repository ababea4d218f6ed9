/*
 * Exposes the level's settings as named fields and, in Awake, points the static Instance at this
 * component; a map that wakes later replaces the earlier one there.
 */
#include "game/core/LevelMapType.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(LevelMapType);

void LevelMapType::Describe(engine::TypeBuilder& b) {
    b.field("levelType", &LevelMapType::levelType)
        .field("playerNoLimitLife", &LevelMapType::playerNoLimitLife)
        .field("controllerType", &LevelMapType::controllerType)
        .field("forceLoadScene", &LevelMapType::forceLoadScene)
        .field("sceneName", &LevelMapType::sceneName);
}

void LevelMapType::Awake() { Instance = this; }

}  // namespace game
