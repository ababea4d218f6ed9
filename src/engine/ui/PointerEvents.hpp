#pragma once
// The interface's one event system: at the start of every frame, after Input has applied the
// frame's events, it hit-tests each pointer event against the interface (front to back) and
// delivers the PointerHandler callbacks, then runs keyboard and gamepad menu navigation. Touches
// and the mouse are the same here, so two fingers on two hold buttons work independently.
// It also knows the size of the screen the interface is drawn on (the painter sets it).
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/ui/InterfaceLayout.hpp"
#include "engine/ui/MenuNavigation.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class InterfaceLayout;
class SceneObject;

class PointerEvents : public EngineSystem {
public:
    // The engine's event system, added on first use (after Input, so it sees each frame's input).
    static PointerEvents& of(Engine& engine);

    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size);
    // A position in reference pixels (Input's) on the screen the interface is drawn on.
    Vec2 toScreen(Vec2 reference) const;

    // The pointer event being delivered, for code reached through a binding that wants the
    // touch position; null outside delivery.
    const PointerEventData* current() const { return current_; }
    MenuNavigation& navigation() { return navigation_; }

    void beginFrame(Engine& engine) override;

private:
    struct Tracked {
        int id;
        Ref<SceneObject> pressed;
        Ref<SceneObject> hovered;
    };
    void handle(const PointerEvent& event, const InterfaceLayout& layout);
    void hover(Tracked& t, SceneObject* over, const PointerEventData& data);
    template <class F>
    void deliver(SceneObject* target, const PointerEventData& data, F&& call);

    Vec2 screenSize_ = kReferenceScreenSize;
    std::vector<Tracked> tracked_;
    const PointerEventData* current_ = nullptr;
    MenuNavigation navigation_;
    InterfaceLayout layout_;  // rebuilt for each delivery, kept for its lists
};

}  // namespace engine
