#pragma once
// A short text on the interface that stays over a world position while the camera moves. How long
// it lives and how it moves are its template's (AutoDestroy, animations).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class FloatingText : public engine::Component {
public:
    engine::Ref<engine::Text> floatingText;
    engine::Vec2 currentPos;  // the world position it follows

    void Awake() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& b);

    void SetText(const std::string& text, engine::Color color);
    void SetText(const std::string& text, engine::Color color, engine::Vec2 worldPos);
};

}  // namespace game
