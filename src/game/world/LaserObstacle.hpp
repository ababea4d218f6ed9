#pragma once
// A laser beam: straight between two markers, or bouncing off `reflectLayer` from `startPoint` along
// its up axis for `laserLength` units and at most `numberReflect` segments. It hurts the character
// on every frame of contact; a contact effect marks where each segment ends.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/LineRenderer.hpp"

namespace engine {
class TypeBuilder;
struct RaycastHit;
}  // namespace engine

namespace game {

class LaserObstacle : public engine::Component {
public:
    enum class Type { Normal = 0, Reflect = 1 };
    Type type = Type::Normal;
    engine::Ref<engine::SceneObject> startPoint;
    engine::Ref<engine::SceneObject> endPoint;
    float laserLength = 30;
    int numberReflect = 3;
    engine::LayerMask reflectLayer;
    int damage = 100;
    engine::AudioClipRef soundKillPlayer;
    engine::Ref<engine::SceneObject> laserContactFX;
    std::vector<engine::Ref<engine::SceneObject>> contactFXList;  // one per segment, made before the first frame
    float lineWidth = 0.2f;
    engine::Ref<engine::LineRenderer> lineRen;

    void Start() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& b);

    // The polyline gets `pos` + 1 points: the start, the points between as they are, `newPoint`; the
    // contact effect of segment `pos` moves there.
    void UpdateLinePoint(int pos, engine::Vec2 newPoint);

private:
    void hitCharacter(const engine::RaycastHit& hit);
};

}  // namespace game

#include "engine/core/FieldCodec.hpp"
DUSK_ENUM_NAMES(game::LaserObstacle::Type, {"Normal", game::LaserObstacle::Type::Normal},
                {"Reflect", game::LaserObstacle::Type::Reflect});
