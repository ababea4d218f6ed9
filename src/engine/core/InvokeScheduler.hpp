#pragma once
// Scheduled calls of registered operations by name, in game time. They survive disable and
// deactivation and end when cancelled or when their component is destroyed.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"

namespace engine {

class Component;
struct Time;

class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : time_(time) {}

    // A rate of 0 or less repeats every frame. A delay of 0 runs at the next frame's pass.
    void schedule(Component& target, std::string_view operation, float delay, float rate, bool repeating);
    void cancel(const Component& target);
    void cancel(const Component& target, std::string_view operation);
    bool pending(const Component& target, std::string_view operation) const;
    // Calls on the books, cancelled ones not yet dropped included.
    size_t count() const { return entries_.size(); }
    // The frame loop's pass: due calls run earliest first, ties in the order they were scheduled.
    // While the time scale is 0 nothing runs, but cancelled calls and those of destroyed
    // components are still dropped.
    void runDue();

private:
    struct Entry {
        Ref<Component> target;
        size_t operation;  // index in the target type's operations: no name copied per call
        double due;
        float rate;
        int frame;
        bool repeating;
        bool cancelled = false;
    };
    static bool named(const Entry& e, std::string_view operation);

    const Time& time_;
    std::vector<Entry> entries_;  // in scheduling order
    std::vector<size_t> dueScratch_;
};

}  // namespace engine
