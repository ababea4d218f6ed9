#pragma once
// Level Map 1 in the real level scene with its real interface, started as the level map's button
// starts it, over a fresh install; helpers to reach the panels and press their buttons by touch.
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Widget.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/core/LevelManager.hpp"
#include "game/ui/MenuManager.hpp"

namespace testsupport {

class LevelScene : public FreshProgressTest {
protected:
    ~LevelScene() override { game::LevelManager::overrideLevelMap = nullptr; }

    // Loads level `n` and, with `play`, runs the start screen's 2 s until the level plays.
    void startLevel(int n = 1, bool play = true) {
        engine.time.timeScale = 1;  // as every way out of a level leaves it
        engine::RunOptions options;
        options.level = n;
        std::string error;
        ASSERT_TRUE(game::makeGameHooks().startLevel(engine, options, error)) << error;
        ASSERT_TRUE(game::GameManager::Instance && game::MenuManager::Instance);
        if (play) {
            frames(125);
            ASSERT_EQ(game().State(), game::GameState::Playing);
        }
    }
    // Frames until `done` holds (at most `limit`); the frames it took.
    template <class Done>
    int until(Done done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) frames(1), ++n;
        return n;
    }
    game::GameManager& game() { return *game::GameManager::Instance; }
    game::MenuManager& menu() { return *game::MenuManager::Instance; }
    bool shown(const engine::Ref<engine::SceneObject>& panel) { return panel && panel->activeInHierarchy(); }
    engine::SceneObject& find(const char* path) {
        engine::SceneObject* at = menu().sceneObject().findChild(path);
        EXPECT_NE(at, nullptr) << path;
        return at ? *at : menu().sceneObject();
    }
    // A finger down and up on the middle of the widget at `path` (under the interface's root).
    void touch(const char* path) {
        const engine::Rect r = find(path).GetComponent<engine::Widget>()->screenRect();
        const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        auto& input = engine::Input::of(engine);
        input.queuePointer(engine::PointerPhase::Down, {1, 7}, centre);
        input.queuePointer(engine::PointerPhase::Up, {1, 7}, centre);
        frames(1);
    }
};

}  // namespace testsupport
