#pragma once
// The one road by which platform services (adverts, deep links) call back into the game. Every
// callback waits here and runs at the start of a later frame, in the order it was posted: never
// inside the call that caused it, so a callback may load or show again (its own callbacks wait for
// the frame after). While the game is suspended nothing runs; the first frame after it gets them.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ServiceQueue {
public:
    // `callback` runs at the start of the first frame after `frame` (Services::post gives the frame).
    void post(int frame, std::function<void()> callback);
    // As above, but dropped when `guard` has expired by then (the advert it belongs to is gone).
    void post(int frame, std::weak_ptr<const void> guard, std::function<void()> callback);
    // Runs what was posted before `frame`, in order. An exception a callback lets out is logged.
    void drain(int frame);
    size_t pending() const { return entries_.size(); }

private:
    struct Entry {
        int frame;
        bool guarded;
        std::weak_ptr<const void> guard;
        std::function<void()> callback;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> running_;
};

}  // namespace engine
