#pragma once
// Live state of a component that a clone must not inherit (particles in flight, timers): copying
// a RuntimeState gives a fresh default value, so the component's own copy constructor, which is how
// Instantiate clones it, carries only the tunable fields.
namespace engine {

template <class T>
class RuntimeState {
public:
    RuntimeState() = default;
    RuntimeState(const RuntimeState&) {}
    RuntimeState& operator=(const RuntimeState&) { return *this; }

    T value{};
};

}  // namespace engine
