#pragma once
// Every active object of every enabled UiRoot, in drawing order (roots by sortingOrder then
// creation, each tree depth first, children in sibling order), with its frame and what its
// WidgetGroups make of it. Drawing walks it forwards, hit testing backwards. A snapshot: valid
// until the next change to the interface, and never kept across frames.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/WidgetFrame.hpp"

namespace engine {

class Engine;
class SceneObject;
class UiRoot;

class InterfaceLayout {
public:
    struct Entry {
        SceneObject* object;
        WidgetFrame frame;
        Rect screen;
        float alpha;       // product of the groups above and on it
        bool blocksInput;  // no group above or on it lets pointers through
    };

    static InterfaceLayout compute(Engine& engine, Vec2 screenSize);
    // compute() into this layout, reusing its lists: a layout kept by its user allocates nothing
    // once they have grown.
    void rebuild(Engine& engine, Vec2 screenSize);

    const std::vector<Entry>& entries() const { return entries_; }
    // The object that handles a pointer at this screen point: from the topmost hit-testable graphic
    // upwards, the first object with an enabled PointerHandler. Null when nothing is hit, or the
    // hit graphic has no handler above it (it still keeps the pointer from what is behind).
    SceneObject* handlerAt(Vec2 screenPoint) const;

private:
    void add(SceneObject& object, const WidgetFrame& frame, float alpha, bool blocks);
    std::vector<Entry> entries_;
    std::vector<UiRoot*> roots_;
};

}  // namespace engine
