#pragma once
// Pointer callbacks of a component on an interface object. PointerEvents delivers them during
// the input phase of the frame, to every enabled handler on the object a pointer hits (the object
// of the topmost graphic under it, or its nearest ancestor that has handlers):
//   OnPointerEnter / OnPointerExit  the pointer comes over or leaves the object (a touch enters
//                                   when it goes down and leaves when it lifts)
//   OnPointerDown                   it goes down over the object
//   OnPointerDrag                   it moves while down, to the object it went down on
//   OnPointerUp                     it lifts, to the object it went down on, wherever it is now
//   OnPointerClick                  after OnPointerUp, when it lifts over that same object
#include "engine/core/Math.hpp"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;        // reference pixels (Input's positions)
    Vec2 screenPosition;  // pixels of the screen the interface is drawn on
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
