/*
 * Chooses one level map in Awake, clones it to the origin, and looks up the camera in Start. An
 * override comes first, then the numbered resource if a DefaultValue exists, then testLevelMap.
 */
#include "game/core/LevelManager.hpp"

#include "engine/content/Resources.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelMapType.hpp"

namespace game {

DUSK_COMPONENT(LevelManager);

void LevelManager::Describe(engine::TypeBuilder& b) { b.field("testLevelMap", &LevelManager::testLevelMap); }

std::string LevelManager::LevelMapPath(int level) { return "LevelMap/Final Level/Level Map " + std::to_string(level); }

void LevelManager::Awake() {
    Instance = this;
    // A map already in the scene stops the build, so two maps never overlap; levelMap() then stays
    // null.
    if (engine().FindObjectOfType<LevelMapType>()) {
        engine::Log::error("Notice: There are a Level on this scene!");
        return;
    }
    engine::Ref<engine::SceneObject> map = overrideLevelMap;
    if (!map && DefaultValue::Instance) {
        std::string path = LevelMapPath(GlobalValue::levelPlaying);
        map = engine::Resources::of(engine()).load(path);
        if (!map) {
            // The loader has logged why; the player goes back to the menu rather than into an empty level.
            engine::Log::error("LevelManager: level " + std::to_string(GlobalValue::levelPlaying) +
                               " has no level map \"" + path + "\"; back to the main menu");
            engine::SceneManager::of(engine()).LoadScene("MainMenu");
            return;
        }
    }
    // Reached without a map only when there is no DefaultValue, since a failed load has returned
    // above. If testLevelMap is empty too, nothing is built.
    if (!map) map = testLevelMap;
    if (const engine::SceneObject* source = map.get())
        levelMap_ = &engine().Instantiate(*source, engine::Vec3{0, 0, 0}, engine::Quat::identity());
}

void LevelManager::Start() { Camera = engine().FindObjectOfType<CameraFollow>(); }

}  // namespace game
