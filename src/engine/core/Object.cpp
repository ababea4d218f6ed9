/*
 * Issues the slot and generation pairs by which handles notice that their target is gone. Each
 * constructor takes a slot through allocate(), retireIdentity() returns it, and find() resolves an
 * id only while its generation matches the slot's.
 */
#include "engine/core/Object.hpp"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays unused so a default ObjectId never resolves.
std::vector<Slot>& slots() {
    static std::vector<Slot> table(1);
    return table;
}
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> list;
    return list;
}

ObjectId allocate(Object* object) {
    auto& table = slots();
    auto& free = freeSlots();
    uint32_t index;
    if (!free.empty()) {
        // The most recently freed slot is reused first; its generation moved on at retirement, so
        // ids of the former occupant do not match the new one.
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(table.size());
        table.push_back({});
    }
    table[index].object = object;
    return {index, table[index].generation};
}

}  // namespace

Object::Object() : id_(allocate(this)) {}
Object::Object(const Object&) : id_(allocate(this)) {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { retireIdentity(); }

void Object::retireIdentity() {
    // Generation 0 marks an object already retired, so the destructor cannot free its slot a
    // second time.
    if (id_.generation == 0) return;
    auto& slot = slots()[id_.index];
    slot.object = nullptr;
    // On wrap-around 0 is skipped, as it is reserved for ids that name nothing.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots().push_back(id_.index);
    id_.generation = 0;
}

bool Object::alive() const { return id_.generation != 0; }

Object* Object::find(ObjectId id) {
    auto& table = slots();
    if (id.generation == 0 || id.index >= table.size()) return nullptr;
    const Slot& slot = table[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
