#pragma once
// A full-screen sprite that the level map fades in and out when it turns a page. Reached through
// `instance`; it starts invisible in the scene's colour.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class BlackScreenSprite : public engine::Component {
public:
    static inline engine::Ref<BlackScreenSprite> instance;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color oriColor;  // the sprite's colour, with the alpha of the last goal

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);

    void Show(float timer);
    void Hide(float timer);
};

}  // namespace game
