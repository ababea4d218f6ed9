#pragma once
// Draws an effect on the character's own layer: every frame its sprites and particles (its own and
// its descendants') take the sorting layer named like the character's collision layer.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SetLayerFollowPlayer : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Ref<engine::ParticleEmitter>> particles;

    void Start() override;
    void Update() override;
};

}  // namespace game
