#include "engine/core/InvokeScheduler.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

void InvokeScheduler::schedule(Component& target, std::string_view operation, float delay, float rate, bool repeating) {
    const ComponentType& type = target.type();
    const OperationInfo* op = type.findOperation(operation);
    if (!op) {
        Log::error("Invoke: " + type.name + " on \"" + target.sceneObject().name + "\" has no operation named \"" +
                   std::string(operation) + "\"");
        return;
    }
    const auto index = static_cast<size_t>(op - type.operations.data());
    entries_.push_back({&target, index, time_.time + static_cast<double>(delay), rate, time_.currentOrLastFrame(), repeating});
}

void InvokeScheduler::cancel(const Component& target) {
    for (auto& e : entries_)
        if (e.target.get() == &target) e.cancelled = true;
}

void InvokeScheduler::cancel(const Component& target, std::string_view operation) {
    for (auto& e : entries_)
        if (e.target.get() == &target && named(e, operation)) e.cancelled = true;
}

bool InvokeScheduler::pending(const Component& target, std::string_view operation) const {
    for (const auto& e : entries_)
        if (!e.cancelled && e.target.get() == &target && named(e, operation)) return true;
    return false;
}

bool InvokeScheduler::named(const Entry& e, std::string_view operation) {
    return e.target && e.target->type().operations[e.operation].name == operation;
}

void InvokeScheduler::runDue() {
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.target; });
    if (time_.timeScale <= 0) return;
    // Calls scheduled by these calls wait for a later pass: they are past the listed ones.
    std::vector<size_t>& due = dueScratch_;
    due.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].frame < time_.frameCount && time_.time >= entries_[i].due) due.push_back(i);
    // Ties in scheduling order, which is index order (std::sort needs no buffer, unlike a stable sort).
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return entries_[a].due != entries_[b].due ? entries_[a].due < entries_[b].due : a < b;
    });
    for (size_t i : due) {
        Entry& e = entries_[i];  // by index each time: a call may grow the list
        Component* target = e.target.get();
        if (e.cancelled || !target) continue;  // cancelled or destroyed by an earlier call
        if (e.repeating) {
            e.due = e.rate > 0 ? e.due + e.rate : time_.time;
            e.frame = time_.frameCount;
        } else {
            e.cancelled = true;
        }
        // Found before the call, which may grow the list under `e`.
        const OperationInfo* op = &target->type().operations[e.operation];
        target->engine().guarded(*target, "scheduled call", [op, target] { op->call(*target, {}); });
    }
}
}  // namespace engine
