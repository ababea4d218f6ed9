#pragma once
// Shows short texts over world positions (a gate's "needs a key"), taking the text objects from
// the level's pool; each comes back to the pool when its template's own lifetime deactivates it.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/ui/FloatingTextParameter.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class FloatingTextManager : public engine::Component {
public:
    static inline engine::Ref<FloatingTextManager> Instance;

    engine::Ref<engine::SceneObject> FloatingText;  // template, preloaded in the pool

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);

    void ShowText(const FloatingTextParameter& para, engine::Vec2 ownerPosition);
};

}  // namespace game
