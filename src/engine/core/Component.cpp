/*
 * Passes a component's requests for enabling, routines and scheduled operation calls to the
 * engine, which it reaches through its owner. Calls that go there need owner_ set, and a newly
 * constructed or copied component has it null.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

// The members not listed take their in-class defaults, so copying a Running component gives a
// Created one with no owner, type or sequence.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) { owner_->engine().setEnabled(*this, enabled); }

// The destroyed test comes before owner_ is read.
bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed() && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine needs a live, active owner; otherwise it is dropped unstarted.
    if (destroyed() || !owner_->activeInHierarchy()) return {};
    return engine().routines().start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }

void Component::StopAllRoutines() {
    // Matches by address, so routines of sibling components keep running.
    engine().routines().stopWhere([this](const Component* c) { return c == this; });
}

void Component::Invoke(std::string_view operation, float delay) {
    // Unlike StartRoutine, this accepts an inactive owner; only a destroyed component is ignored.
    if (!destroyed()) engine().invokes().schedule(*this, operation, delay, 0, false);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    if (!destroyed()) engine().invokes().schedule(*this, operation, delay, rate, true);
}

void Component::CancelInvoke() { engine().invokes().cancel(*this); }
void Component::CancelInvoke(std::string_view operation) { engine().invokes().cancel(*this, operation); }
bool Component::IsInvoking(std::string_view operation) const { return engine().invokes().pending(*this, operation); }

}  // namespace engine
