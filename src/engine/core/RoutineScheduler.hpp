#pragma once
// Owns every running routine in start order and resumes each when its wait is over.
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

struct Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; an empty handle if it already ended.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    // Ends every routine whose owner satisfies the predicate.
    template <class Pred>
    void stopWhere(Pred&& pred) {
        for (auto& e : entries_)
            if (!e.stopped && pred(e.owner)) e.stopped = true;
    }
    bool isRunning(RoutineHandle handle) const;
    // `waiter` awaits `child` (co_await Child()) and goes on in the same pass the child ends.
    void resumeWhenDone(RoutineHandle child, uint64_t waiter);

    // The frame loop's routine pass and its end-of-frame pass.
    void resumeDue();
    void resumeEndOfFrame();
    // Frees the frames of ended routines; only between passes.
    void collect();
    size_t count() const { return entries_.size(); }
    // True while a routine's body runs.
    bool resuming() const { return depth_ > 0; }

    const Time& time() const { return time_; }

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        ObjectId ownerId;
        Routine::Handle handle;
        uint64_t waiter = 0;  // routine awaiting this one's end
        bool stopped = false;
        bool running = false;
    };
    bool due(const Entry& e) const;
    bool dueGuarded(Entry& e) const;
    void resume(size_t index);
    const Entry* findEntry(uint64_t id) const;

    const Time& time_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // nested resumes (a routine starting another)
};

}  // namespace engine
