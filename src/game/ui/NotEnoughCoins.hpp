#pragma once
// The shared "not enough coins" panel, also used by the main menu's shop.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class NotEnoughCoins : public engine::Component {
public:
    static inline engine::Ref<NotEnoughCoins> Instance;

    engine::Ref<engine::SceneObject> Panel;

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    void ShowUp();
    void Close();
};

}  // namespace game
