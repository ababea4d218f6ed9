#pragma once
// A status effect an enemy can take: shocked, stunned and hurt.
namespace engine {
class SceneObject;
}

namespace game {

class ICanShock {
public:
    virtual ~ICanShock() = default;
    // `instigator` may be null (gone); valid for the call only.
    virtual void Shoking(int damage, engine::SceneObject* instigator) = 0;

protected:
    ICanShock() = default;
    ICanShock(const ICanShock&) = default;
    ICanShock& operator=(const ICanShock&) = default;
};

}  // namespace game
