#pragma once
// Flips a sprite renderer through a list of sprites at a fixed rate (a torch, a banner), each copy
// starting at a small random offset so neighbours do not flip in step.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SimpleAnimation : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // its own when empty
    float ratePerSprite = 0.1f;
    std::vector<engine::SpriteRef> spriters;
    int currentPos = 0;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    void ChangeSprite();
};

}  // namespace game
