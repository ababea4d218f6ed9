/*
 * Keeps the list of pointers that are down, gives out their ids and looks them up by device, id or
 * distance.
 */
#include "engine/input/PointerTracker.hpp"

#include <algorithm>

namespace engine {

int PointerTracker::down(PointerDevice device, Vec2 position) {
    // With ids 0 and 2 down, the new pointer gets 1.
    int id = 0;
    while (std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; })) ++id;
    entries_.push_back({id, device, position});
    return id;
}

PointerTracker::Entry* PointerTracker::find(PointerDevice device, Vec2 position, std::optional<int> id) {
    Entry* best = nullptr;
    for (Entry& e : entries_) {
        if (!device.scripted()) {
            if (e.device == device) return &e;
            continue;
        }
        if (!e.device.scripted()) continue;
        if (id) {
            if (e.id == *id) return &e;
            continue;
        }
        // On a tie the pointer that went down first wins.
        if (!best || (e.position - position).sqrLength() < (best->position - position).sqrLength()) best = &e;
    }
    return best;
}

void PointerTracker::up(int id) {
    // Invalidates pointers obtained from find().
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace engine
