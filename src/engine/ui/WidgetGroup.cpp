/*
 * Decides whether an object may react to input by climbing from it to the top of its tree: one
 * enabled group with interactable false on the way is enough to refuse.
 */
#include "engine/ui/WidgetGroup.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(WidgetGroup);

void WidgetGroup::Describe(TypeBuilder& b) {
    b.field("alpha", &WidgetGroup::alpha).field("interactable", &WidgetGroup::interactable).field("blocksInput", &WidgetGroup::blocksInput);
}

bool WidgetGroup::allowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->transform().parent())
        for (WidgetGroup* g : o->GetComponents<WidgetGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine
