#pragma once
// The key icon of the head-up display: it lights up when the character picks up a key and plays
// its "use" when a gate takes the key.
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class KeyUI : public engine::Component {
public:
    static inline engine::Ref<KeyUI> Instance;

    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void OnEnable() override;
    static void Describe(engine::TypeBuilder& b);

    void Get();
    void Used();
};

}  // namespace game
