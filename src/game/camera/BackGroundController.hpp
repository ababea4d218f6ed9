#pragma once
// Parallax: scrolls up to three repeating background layers by the distance the target (the main
// camera unless set) has moved since the start, each at its own rate in texture widths per unit.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/RepeatingBackground.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class BackGroundController : public engine::Component {
public:
    engine::Ref<engine::RepeatingBackground> Background, Midground, Forceground;  // each optional
    float speedBG = 0, speedMG = 0, speedFG = 0;
    engine::Ref<engine::SceneObject> target;
    float startPosX = 0;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
