/*
 * Holds callbacks stamped with a frame and runs the ones from earlier frames. drain moves the due
 * ones into running_ before calling them, so a callback can post without disturbing the loop.
 */
#include "engine/services/ServiceQueue.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

void ServiceQueue::post(int frame, std::function<void()> callback) {
    entries_.push_back({frame, false, {}, std::move(callback)});
}

void ServiceQueue::post(int frame, std::weak_ptr<const void> guard, std::function<void()> callback) {
    entries_.push_back({frame, true, std::move(guard), std::move(callback)});
}

void ServiceQueue::drain(int frame) {
    if (entries_.empty() || entries_.front().frame >= frame) return;
    running_.clear();
    // Entries are in posting order, so frames only grow along the list.
    size_t due = 0;
    while (due < entries_.size() && entries_[due].frame < frame) ++due;
    // With entries from frames 3, 3 and 4, drain(4) takes the first two and leaves the third.
    running_.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.begin() + due));
    entries_.erase(entries_.begin(), entries_.begin() + due);
    for (Entry& e : running_) {
        // Checked just before each call, so a callback that frees an advert also drops that
        // advert's later ones in the same drain.
        if (e.guarded && e.guard.expired()) continue;
        try {
            e.callback();
        } catch (const std::exception& error) {
            Log::error(std::string("a service callback failed: ") + error.what());
        } catch (...) {
            Log::error("a service callback failed");
        }
    }
    running_.clear();
}

}  // namespace engine
