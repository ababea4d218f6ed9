#pragma once
// The level scene's builder: on creation it clones the level map that GlobalValue::levelPlaying
// names ("LevelMap/Final Level/Level Map " + n) to the origin, or `testLevelMap` when the scene runs
// without the main menu. Runs before every other game component (execution order).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class CameraFollow;

class LevelManager : public engine::Component {
public:
    static inline engine::Ref<LevelManager> Instance;

    engine::Ref<engine::SceneObject> testLevelMap;
    engine::Ref<CameraFollow> Camera;

    // "LevelMap/Final Level/Level Map 7" for level 7.
    static std::string LevelMapPath(int level);
    // The map every level scene of this run builds instead of the resource (--level-file).
    static inline engine::Ref<engine::SceneObject> overrideLevelMap;

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    // The level map built into the scene, if any.
    engine::SceneObject* levelMap() const { return levelMap_.get(); }

private:
    engine::Ref<engine::SceneObject> levelMap_;
};

}  // namespace game
