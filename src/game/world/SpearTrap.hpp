#pragma once
// A row of spears that thrusts once, spear by spear, when the character enters its detection box.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SpearTrap : public engine::Component {
public:
    engine::Ref<engine::SceneObject> spearObj;
    int numberOfSpear = 5;
    float widthOfSpear = 0.3f;
    bool arrangeToRight = false;
    engine::Vec2 offset;
    std::vector<engine::Vec3> localWaypoints;  // each spear's thrust, relative to the spear
    float speed = 10;
    float delayWarning = 0.5f;
    float delayPerSpear = 0.1f;
    engine::AudioClipRef sound;
    engine::Vec2 checkSize{0.5f, 2};
    engine::Vec3 checkOffset;
    std::vector<engine::Ref<engine::SceneObject>> spearList;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);
    // Scheduled "Detect" every 0.1 s until the character is found.
    void Detect();

private:
    engine::Routine ThrustCo();
};

}  // namespace game
