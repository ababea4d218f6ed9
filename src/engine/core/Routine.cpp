/*
 * Runs component routines as coroutines and recycles their frames. start() takes the coroutine out
 * of its Routine, appends an entry and resumes it at once; each await then records a wait in the
 * promise, which resumeDue() and resumeEndOfFrame() examine to decide whom to resume. Stopping
 * only marks an entry, and its frame is destroyed later by collect() or with the scheduler.
 * Entries stay in increasing id order, which the binary search in findEntry() relies on.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
// Freed frames by size class, each list threaded through the free frames themselves, so taking
// and giving back never allocates. Frames are kept until the program ends; the sanitizer build
// hands every frame to the heap so a use after free is still caught.
class FrameStore {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are kept

    static void* take(std::size_t size) {
        const std::size_t k = sizeClass(size);
        if (k >= kClasses) return ::operator new(size);
        if (FreeFrame* f = free_[k]) {
            free_[k] = f->next;
            return f;
        }
        // Allocates the full class size, not the requested one, so the block fits any later frame
        // of its class.
        return ::operator new(k * kStep);
    }
    // The size must be the one passed to take(), or the block would join the list of another
    // class.
    static void give(void* frame, std::size_t size) noexcept {
        const std::size_t k = sizeClass(size);
        if (k >= kClasses) return ::operator delete(frame);
        // The list link is built inside the dead frame's own memory.
        free_[k] = new (frame) FreeFrame{free_[k]};
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    static std::size_t sizeClass(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
        (void)size;
        // This value makes both take() and give() choose the heap.
        return kClasses;
#else
        // Rounds up to whole steps, with room for at least the list link: 100 bytes is class 2, a
        // block of 128.
        return (std::max(size, sizeof(FreeFrame)) + kStep - 1) / kStep;
#endif
    }
    // One set of lists per thread, so no lock is needed; a frame joins the list of the thread that
    // frees it.
    static thread_local FreeFrame* free_[kClasses];
};
thread_local FrameStore::FreeFrame* FrameStore::free_[FrameStore::kClasses] = {};
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return FrameStore::take(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { FrameStore::give(frame, size); }

// Logs the exception and swallows it, so the routine ends while the frame loop goes on.
void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // A bare throw rethrows the exception being handled, the way to get at its type and text
        // here.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    // The owner is set by start(), so it is tested before its names are read.
    std::string where = owner ? " of " + owner->type().name + " on \"" + owner->sceneObject().name + "\"" : "";
    Log::error("a routine" + where + " ended with an exception: " + what);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        // Cleared so that only one Routine destroys the frame.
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
    // due() holds the wait back until frameCount has passed this frame, even if its time or
    // condition is met sooner.
    p.wait.frame = p.scheduler->time().currentOrLastFrame();
    p.wait.until = until;
    p.wait.condition = std::move(condition);
    p.wait.routine = routine;
}
}  // namespace detail

void WaitSeconds::await_suspend(Routine::Handle h) const {
    const Time& t = h.promise().scheduler->time();
    // The deadline is absolute: at time 12.5, waiting 2 seconds stores 14.5.
    detail::beginWait(h, WaitKind::GameTime, static_cast<double>(t.time + seconds));
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    const Time& t = h.promise().scheduler->time();
    detail::beginWait(h, WaitKind::Realtime, static_cast<double>(t.unscaledTime + seconds));
}

bool WaitRoutine::await_suspend(Routine::Handle h) const {
    // Returning false resumes the caller immediately, so waiting for a finished or stopped routine
    // costs no frame.
    if (!h.promise().scheduler->isRunning(routine)) return false;
    detail::beginWait(h, WaitKind::Routine, 0, {}, routine.id);
    return true;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    if (p.owner->destroyed() || !p.owner->sceneObject().activeInHierarchy()) {
        // The owner can run no routine any more, so this one is stopped already: stay suspended.
        detail::beginWait(parent, WaitKind::None);
        return true;
    }
    // The child runs up to its first wait inside this call, before the parent's own wait is
    // recorded. The reference p stays good even if the entry list grows, because the promise lives
    // in the coroutine frame.
    RoutineHandle started = p.scheduler->start(*p.owner, std::move(child));
    if (!started) return false;  // the child ended without waiting
    detail::beginWait(parent, WaitKind::Routine, 0, {}, started.id);
    // Registers the parent so that the child's end resumes it directly, without waiting for the
    // next pass.
    p.scheduler->resumeWhenDone(started, p.id);
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

// Runs the body to its first wait before returning. The handle is empty if the routine was empty,
// or has already ended or been stopped by then.
RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // Ids only grow and entries are appended, which keeps the list sorted.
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
    // Only marks the entry, because a routine may stop itself and a running coroutine must not be
    // destroyed.
    if (auto* e = const_cast<Entry*>(findEntry(handle.id))) e->stopped = true;
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    const Entry* e = findEntry(handle.id);
    return e && !e->stopped;
}

void RoutineScheduler::resumeWhenDone(RoutineHandle child, uint64_t waiter) {
    if (auto* e = const_cast<Entry*>(findEntry(child.id))) e->waiter = waiter;
}

void RoutineScheduler::resume(size_t index) {
    // The body may start routines and grow the list, so the entry is found again by index after.
    entries_[index].running = true;
    Routine::Handle h = entries_[index].handle;
    // While this is above zero collect() removes nothing, so indices held by outer resumes stay
    // valid.
    ++depth_;
    h.resume();
    --depth_;
    Entry& e = entries_[index];
    e.running = false;
    if (!h.done()) return;
    e.stopped = true;
    // The awaiting routine goes on now, as if the child's body had been its own.
    const Entry* waiter = e.waiter ? findEntry(e.waiter) : nullptr;
    // A waiter still running further up the stack cannot be resumed again, and one whose owner is
    // gone must not be.
    if (!waiter || waiter->stopped || waiter->running || !Object::find(waiter->ownerId)) return;
    const WaitState& w = waiter->handle.promise().wait;
    // The waiter may have moved on to another wait, so both kind and id must match. If it finishes
    // in turn, it wakes its own waiter the same way, so a chain of finished children unwinds in
    // one go.
    if (w.kind == WaitKind::Routine && w.routine == e.id) resume(static_cast<size_t>(waiter - entries_.data()));
}

bool RoutineScheduler::due(const Entry& e) const {
    const WaitState& w = e.handle.promise().wait;
    if (time_.frameCount <= w.frame && w.kind != WaitKind::EndOfFrame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        // At time scale 0 the wait holds even if its deadline has been reached.
        case WaitKind::GameTime: return time_.timeScale > 0 && time_.time >= w.until;
        case WaitKind::Realtime: return time_.unscaledTime >= w.until;
        // A missing condition counts as met, here and for While.
        case WaitKind::Until: return !w.condition || w.condition();
        case WaitKind::While: return !w.condition || !w.condition();
        // These waits are resumed by resumeEndOfFrame() alone.
        case WaitKind::EndOfFrame: return false;
        // Catches what resume() does not wake directly: routines waiting through WaitRoutine, and
        // parents whose child was stopped rather than finished.
        case WaitKind::Routine: return !isRunning({w.routine});
    }
    return false;
}

void RoutineScheduler::resumeDue() {
    const size_t n = entries_.size();  // routines started during this pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.running) continue;
        // Looks the owner up by id, since the stored pointer may outlive the component.
        if (!Object::find(e.ownerId)) {
            e.stopped = true;
            continue;
        }
        if (dueGuarded(e)) resume(i);
    }
    collect();
}

bool RoutineScheduler::dueGuarded(Entry& e) const {
    // A wait condition is component code: one that throws ends its routine, not the frame.
    try {
        return due(e);
    } catch (const std::exception& ex) {
        Log::error(std::string("a routine's wait condition threw: ") + ex.what() + "; the routine ends");
    } catch (...) {
        Log::error("a routine's wait condition threw; the routine ends");
    }
    // Reached only after a catch, as the try block returns.
    e.stopped = true;
    return false;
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
        // Cleared before the body runs, so if it awaits the end of the frame again, that is a new
        // wait, left for the next call.
        e.handle.promise().wait.kind = WaitKind::None;
        resume(i);
    }
    collect();
}

// Compacts the list in place, keeping its order. With A, B and C where B is stopped, B's frame is
// destroyed, C moves into B's place and the leftover tail is erased.
void RoutineScheduler::collect() {
    if (depth_ > 0) return;
    auto keep = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->stopped && !it->running) {
            it->handle.destroy();
        } else {
            // The test avoids moving an entry onto itself while nothing has been removed yet.
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    entries_.erase(keep, entries_.end());
}

}  // namespace engine
