#pragma once
// The level's activity culler: while the level plays, every 0.3 s, each watched object is active
// exactly while the character is within `distanceActiveContainer` of it. It only wakes objects it
// put to sleep itself, so an object that something else switched off (a collected pickup, a dead
// enemy) stays off.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/IListener.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class SetActiveObjInRange : public engine::Component, public IListener {
public:
    float distanceActiveContainer = 20;
    // Set per scene; empty, it watches every active descendant of its object.
    std::vector<engine::Ref<engine::SceneObject>> objects;

    SetActiveObjInRange() = default;
    // A copy watches what its content lists; what the original put to sleep is the original's.
    SetActiveObjInRange(const SetActiveObjInRange& other);

    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    void IPlay() override;
    void IGameOver() override;
    void CheckDistance();

private:
    struct Watched {
        engine::Ref<engine::SceneObject> object;
        bool asleep = false;  // switched off by this culler
    };
    std::vector<Watched> watched_;
};

}  // namespace game
