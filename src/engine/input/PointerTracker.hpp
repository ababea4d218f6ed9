#pragma once
// The pointers that are down and the ids they carry: a new pointer takes the smallest id that is
// free. Device pointers are found by their device; scripted ones (timelines) by an explicit id or,
// without one, as the nearest scripted pointer. Input and the timeline check share this, so a
// recorded file names the same ids when it is played back.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct PointerDevice {
    int64_t touch = 0;   // SDL touch device; kMouse or kScript for the other sources
    int64_t finger = 0;
    static constexpr int64_t kMouse = -100;
    static constexpr int64_t kScript = -101;
    static constexpr PointerDevice mouse() { return {kMouse, 0}; }
    static constexpr PointerDevice script() { return {kScript, 0}; }
    bool scripted() const { return touch == kScript; }
    bool operator==(const PointerDevice&) const = default;
};

class PointerTracker {
public:
    struct Entry {
        int id;
        PointerDevice device;
        Vec2 position;
    };

    // Adds a pointer and returns its id.
    int down(PointerDevice device, Vec2 position);
    // The pointer a device, or a script line (explicit id, else nearest to `position`), refers to.
    Entry* find(PointerDevice device, Vec2 position, std::optional<int> id = {});
    void up(int id);
    void clear() { entries_.clear(); }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;  // in the order they went down
};

}  // namespace engine
