#pragma once
// A level button of the level map: locked, current or passed look, its number, the stars of the
// scrolls collected in it; pressing it starts the level (through a story scene when set).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MainMenu_Level : public engine::Component {
public:
    using Look = engine::Ref<engine::SceneObject>;

    bool loadSceneManual = false;
    std::string loadSceneManualName = "story1";
    int levelNumber = 0;
    Look imgLock;
    Look imgOpen;
    Look imgPass;
    engine::Ref<engine::Text> TextLevel;
    bool disableStarGroup = false;
    Look StarGroup;
    Look Star1;
    Look Star2;
    Look Star3;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    // Sets levelPlaying and has the home scene load "Playing" (or loadSceneManualName). Ignored
    // while a load is pending; a level whose map is not in the build shows a notice naming it.
    void LoadScene();
};

}  // namespace game
