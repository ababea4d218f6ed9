#pragma once
// Base of the widgets that draw (Image, Text). A graphic with raycastTarget is what pointers hit;
// the hit goes to the nearest object, from the graphic's own upwards, that handles pointers.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/RuntimeState.hpp"

namespace engine {

class TypeBuilder;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void Describe(TypeBuilder& b);

    // The state colour a Button puts on its graphic (normal, pressed, disabled ...); white otherwise.
    Color tint() const { return tint_.value; }
    void setTint(Color tint) { tint_.value = tint; }

private:
    RuntimeState<Color> tint_;
};

}  // namespace engine
