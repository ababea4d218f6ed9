#pragma once
// Identity shared by scene objects and components. Every live Object owns one slot in a process-wide
// table; destroying it bumps the slot's generation, so every handle to it reads empty at once even
// though its memory is only released at the end of the frame.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    virtual ~Object();
    ObjectId objectId() const { return id_; }
    // False from the moment the object is destroyed.
    bool alive() const;

    // Live object for an id, or null once it is gone.
    static Object* find(ObjectId id);

protected:
    Object();
    Object(const Object&);             // a copy is a new object with a new identity
    Object& operator=(const Object&);  // keeps this object's identity
    // Makes every handle to this object read empty (idempotent).
    void retireIdentity();

private:
    ObjectId id_;
};

}  // namespace engine
