#pragma once
// A status effect an enemy can take: frozen in place for a while.
namespace engine {
class SceneObject;
}

namespace game {

class ICanFreeze {
public:
    virtual ~ICanFreeze() = default;
    // `instigator` may be null (gone); valid for the call only.
    virtual void Freeze(engine::SceneObject* instigator) = 0;

protected:
    ICanFreeze() = default;
    ICanFreeze(const ICanFreeze&) = default;
    ICanFreeze& operator=(const ICanFreeze&) = default;
};

}  // namespace game
