#pragma once
// Settings for a widget and everything under it: alpha multiplies theirs, interactable false makes
// their buttons and sliders ignore input, blocksInput false lets pointers pass through their
// graphics to whatever is behind. A disabled group has no effect.
#include "engine/core/Component.hpp"

namespace engine {

class TypeBuilder;

class WidgetGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;

    static void Describe(TypeBuilder& b);

    // Whether the groups on this object and its ancestors allow interaction.
    static bool allowsInteraction(const SceneObject& object);
};

}  // namespace engine
