#include "engine/core/Routine.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    Log::error("a routine ended with an exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {
void beginWait(Routine::Handle h, WaitKind kind, double until, std::function<bool()> condition, uint64_t routine) {
    auto& p = h.promise();
    p.wait.kind = kind;
    p.wait.frame = p.scheduler->time().frameCount;
    p.wait.until = until;
    p.wait.condition = std::move(condition);
    p.wait.routine = routine;
}
}  // namespace detail

void WaitSeconds::await_suspend(Routine::Handle h) const {
    const Time& t = h.promise().scheduler->time();
    detail::beginWait(h, WaitKind::GameTime, static_cast<double>(t.time + seconds));
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    const Time& t = h.promise().scheduler->time();
    detail::beginWait(h, WaitKind::Realtime, static_cast<double>(t.unscaledTime + seconds));
}

bool WaitRoutine::await_suspend(Routine::Handle h) const {
    if (!h.promise().scheduler->isRunning(routine)) return false;
    detail::beginWait(h, WaitKind::Routine, 0, {}, routine.id);
    return true;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    RoutineHandle started = p.scheduler->start(*p.owner, std::move(child));
    if (!started) return false;  // the child ended without waiting
    detail::beginWait(parent, WaitKind::Routine, 0, {}, started.id);
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    uint64_t id = nextId_++;
    auto& p = h.promise();
    p.scheduler = this;
    p.owner = &owner;
    p.id = id;
    entries_.push_back({id, &owner, owner.objectId(), h});
    resume(entries_.size() - 1);
    const Entry* e = findEntry(id);
    return e && !e->stopped ? RoutineHandle{id} : RoutineHandle{};
}

const RoutineScheduler::Entry* RoutineScheduler::findEntry(uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (auto* e = const_cast<Entry*>(findEntry(handle.id))) e->stopped = true;
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    const Entry* e = findEntry(handle.id);
    return e && !e->stopped;
}

void RoutineScheduler::resume(size_t index) {
    // The body may start routines and grow the list, so the entry is found again by index after.
    entries_[index].running = true;
    Routine::Handle h = entries_[index].handle;
    ++depth_;
    h.resume();
    --depth_;
    Entry& e = entries_[index];
    e.running = false;
    if (h.done()) e.stopped = true;
}

bool RoutineScheduler::due(const Entry& e) const {
    const WaitState& w = e.handle.promise().wait;
    if (time_.frameCount <= w.frame && w.kind != WaitKind::EndOfFrame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return time_.timeScale > 0 && time_.time >= w.until;
        case WaitKind::Realtime: return time_.unscaledTime >= w.until;
        case WaitKind::Until: return !w.condition || w.condition();
        case WaitKind::While: return !w.condition || !w.condition();
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Routine: return !isRunning({w.routine});
    }
    return false;
}

void RoutineScheduler::resumeDue() {
    const size_t n = entries_.size();  // routines started during this pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.running) continue;
        if (!Object::find(e.ownerId)) {
            e.stopped = true;
            continue;
        }
        if (due(e)) resume(i);
    }
    collect();
}

void RoutineScheduler::resumeEndOfFrame() {
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.running || e.handle.promise().wait.kind != WaitKind::EndOfFrame) continue;
        if (!Object::find(e.ownerId)) {
            e.stopped = true;
            continue;
        }
        e.handle.promise().wait.kind = WaitKind::None;
        resume(i);
    }
    collect();
}

void RoutineScheduler::collect() {
    if (depth_ > 0) return;
    auto keep = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->stopped && !it->running) {
            it->handle.destroy();
        } else {
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    entries_.erase(keep, entries_.end());
}

}  // namespace engine
