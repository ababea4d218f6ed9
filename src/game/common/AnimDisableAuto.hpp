#pragma once
// A pooled effect that plays one clip and then deactivates itself; each enable also gives it a
// random scale and, optionally, a random sprite.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRef.hpp"

namespace engine {
class Animator;
class SpriteRenderer;
class TypeBuilder;
}  // namespace engine

namespace game {

class AnimDisableAuto : public engine::Component {
public:
    // Its own Animator when empty.
    engine::Ref<engine::Animator> anim;
    std::string clipName = "clipTrigger";
    engine::Vec2 minScale{0.5f, 0.5f};
    engine::Vec2 maxScale{1, 1};
    std::vector<engine::SpriteRef> RandomSprite;
    engine::Ref<engine::SpriteRenderer> SpriteRandom;
    // The scale on creation.
    engine::Vec3 oriSize{1, 1, 1};

    void Awake() override;
    void OnEnable() override;
    void Disable();
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
