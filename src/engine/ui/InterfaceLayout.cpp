#include "engine/ui/InterfaceLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/Widget.hpp"
#include "engine/ui/WidgetGroup.hpp"

namespace engine {

InterfaceLayout InterfaceLayout::compute(Engine& engine, Vec2 screenSize) {
    std::vector<UiRoot*> roots;
    for (UiRoot* r : engine.FindObjectsOfType<UiRoot>())
        if (r->isActiveAndEnabled()) roots.push_back(r);
    std::stable_sort(roots.begin(), roots.end(), [](UiRoot* a, UiRoot* b) { return a->sortingOrder < b->sortingOrder; });
    InterfaceLayout layout;
    for (UiRoot* r : roots) layout.add(r->sceneObject(), r->frameFor(screenSize), 1, true);
    return layout;
}

void InterfaceLayout::add(SceneObject& object, const WidgetFrame& frame, float alpha, bool blocks) {
    for (WidgetGroup* g : object.GetComponents<WidgetGroup>()) {
        if (!g->enabled()) continue;
        alpha *= std::isfinite(g->alpha) ? math::clamp01(g->alpha) : 0.0f;
        blocks = blocks && g->blocksInput;
    }
    entries_.push_back({&object, frame, frame.screenRect(), alpha, blocks});
    for (SceneObject* child : object.transform().children()) {
        // A root inside another root's tree is laid out as a root of its own, not twice.
        if (!child->activeInHierarchy() || child->GetComponent<UiRoot>()) continue;
        const Widget* w = child->GetComponent<Widget>();
        add(*child, w ? w->frameWithin(frame) : frame, alpha, blocks);
    }
}

SceneObject* InterfaceLayout::handlerAt(Vec2 p) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->blocksInput || !it->screen.contains(p)) continue;
        const Graphic* g = it->object->GetComponent<Graphic>();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        for (SceneObject* o = it->object; o; o = o->transform().parent()) {
            for (const auto& c : o->components())
                if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(c.get())) return o;
            if (o->GetComponent<UiRoot>()) break;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace engine
