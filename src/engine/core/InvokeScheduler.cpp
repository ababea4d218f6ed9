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
    if (!target.type().findOperation(operation)) {
        Log::error("Invoke: " + target.type().name + " on \"" + target.sceneObject().name +
                   "\" has no operation named \"" + std::string(operation) + "\"");
        return;
    }
    entries_.push_back({&target, std::string(operation), time_.time + delay, rate, time_.currentOrLastFrame(), repeating});
}

void InvokeScheduler::cancel(const Component& target) {
    for (auto& e : entries_)
        if (e.target.get() == &target) e.cancelled = true;
}

void InvokeScheduler::cancel(const Component& target, std::string_view operation) {
    for (auto& e : entries_)
        if (e.target.get() == &target && e.operation == operation) e.cancelled = true;
}

bool InvokeScheduler::pending(const Component& target, std::string_view operation) const {
    for (const auto& e : entries_)
        if (!e.cancelled && e.target.get() == &target && e.operation == operation) return true;
    return false;
}

void InvokeScheduler::runDue() {
    if (time_.timeScale <= 0) return;
    const size_t n = entries_.size();  // calls scheduled by these calls wait for a later pass
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        Component* target = e.target.get();
        if (e.cancelled || !target) {
            e.cancelled = true;
            continue;
        }
        if (e.frame >= time_.frameCount || time_.time < e.due) continue;
        if (e.repeating) {
            e.due = e.rate > 0 ? e.due + e.rate : time_.time;
            e.frame = time_.frameCount;
        } else {
            e.cancelled = true;
        }
        std::string operation = e.operation;  // the call may grow the list
        if (const OperationInfo* op = target->type().findOperation(operation))
            target->engine().guarded(*target, "scheduled call", [op, target] { op->call(*target, {}); });
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                   entries_.end());
}

}  // namespace engine
