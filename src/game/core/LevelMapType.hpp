#pragma once
// Marker on the root of every level map, with the level's own rules. It publishes itself on
// creation, so the level's settings are known before the level's other components start.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class LevelMapType : public engine::Component {
public:
    enum class LEVELTYPE { Normal = 0, BossFight = 1 };
    enum class CONTROLLER { PLATFORM = 0, RUNNER = 1 };

    static inline engine::Ref<LevelMapType> Instance;

    LEVELTYPE levelType = LEVELTYPE::Normal;
    // Lives are not used up in this level.
    bool playerNoLimitLife = false;
    CONTROLLER controllerType = CONTROLLER::PLATFORM;
    // After the finish, load sceneName instead of showing the finish panel.
    bool forceLoadScene = false;
    std::string sceneName = "story end game";

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game

DUSK_ENUM_NAMES(game::LevelMapType::LEVELTYPE, {"Normal", game::LevelMapType::LEVELTYPE::Normal},
                {"BossFight", game::LevelMapType::LEVELTYPE::BossFight});
DUSK_ENUM_NAMES(game::LevelMapType::CONTROLLER, {"PLATFORM", game::LevelMapType::CONTROLLER::PLATFORM},
                {"RUNNER", game::LevelMapType::CONTROLLER::RUNNER});
