#pragma once
// Base of every component the renderer draws in the world. Each camera draws the active, enabled
// drawables by sorting layer (the project's order), then order in layer, then depth: a larger z
// is further from the camera and drawn first. Equal keys keep creation order.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/ScreenRows.hpp"
#include "engine/render/SortingLayer.hpp"

namespace engine {

class DrawContext;
class TypeBuilder;

class Drawable : public Component {
public:
    SortingLayer sortingLayer;
    int orderInLayer = 0;

    // Draws through `context` for the camera drawing now; called once per camera and frame.
    virtual void draw(DrawContext& context) const = 0;
    // False only when nothing of it can show inside `view` (a world rectangle): the renderer then
    // leaves it out before sorting. Drawables that find their own part in view keep the default.
    virtual bool mayShowIn(const Rect& view) const {
        (void)view;
        return true;
    }

    // Rows of the target this paints opaque from edge to edge, for the camera drawing now: nothing
    // drawn before it can show there, and the renderer tells those drawables so (see
    // DrawContext::hiddenRows). None by default.
    virtual ScreenRows coversRows(const DrawContext& context) const {
        (void)context;
        return {};
    }

    // Lists sortingLayer and orderInLayer; derived classes call it first.
    static void Describe(TypeBuilder& b);
};

}  // namespace engine
