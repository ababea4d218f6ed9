/*
 * Flattens the trees of the enabled roots into one list, then answers pointer hits from it.
 * rebuild() sorts the roots and add() walks each tree, passing frame, alpha and input blocking
 * down by value, so a group affects its own subtree and not its siblings. handlerAt() reads the
 * list as last built, so rebuild() has to run first.
 */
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
    InterfaceLayout layout;
    layout.rebuild(engine, screenSize);
    return layout;
}

void InterfaceLayout::rebuild(Engine& engine, Vec2 screenSize) {
    entries_.clear();
    engine.FindObjectsOfType(roots_);
    std::erase_if(roots_, [](UiRoot* r) { return !r->isActiveAndEnabled(); });
    // Creation order breaks ties, so equal orders keep the order they were found in.
    std::sort(roots_.begin(), roots_.end(), [](UiRoot* a, UiRoot* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->sequence() < b->sequence();
    });
    for (UiRoot* r : roots_) add(r->sceneObject(), r->frameFor(screenSize), 1, true);
}

void InterfaceLayout::add(SceneObject& object, const WidgetFrame& frame, float alpha, bool blocks) {
    object.forEachComponent<WidgetGroup>([&](WidgetGroup& g) {
        if (!g.enabled()) return;
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. An alpha that is not finite counts as
        // 0.
        alpha *= std::isfinite(g.alpha) ? math::clamp01(g.alpha) : 0.0f;
        blocks = blocks && g.blocksInput;
    });
    entries_.push_back({&object, frame, frame.screenRect(), alpha, blocks});
    for (SceneObject* child : object.transform().children()) {
        // A root inside another root's tree is laid out as a root of its own, not twice.
        if (!child->activeInHierarchy() || child->GetComponent<UiRoot>()) continue;
        const Widget* w = child->GetComponent<Widget>();
        // A child without a Widget adds no frame of its own, so its descendants are placed as if
        // directly inside the parent's frame.
        add(*child, w ? w->frameWithin(frame) : frame, alpha, blocks);
    }
}

SceneObject* InterfaceLayout::handlerAt(Vec2 p) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        // Alpha is not looked at, so a fully faded group still catches pointers unless its
        // blocksInput is off.
        if (!it->blocksInput || !it->screen.contains(p)) continue;
        const Graphic* g = it->object->GetComponent<Graphic>();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        for (SceneObject* o = it->object; o; o = o->transform().parent()) {
            for (const auto& c : o->components())
                if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(c.get())) return o;
            // Tested after the components, so a handler on the root itself still counts but
            // nothing above the root does.
            if (o->GetComponent<UiRoot>()) break;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace engine
