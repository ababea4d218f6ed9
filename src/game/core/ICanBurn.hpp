#pragma once
// A status effect an enemy can take: set alight, hurt over time.
namespace engine {
class SceneObject;
}

namespace game {

class ICanBurn {
public:
    virtual ~ICanBurn() = default;
    // `instigator` may be null (gone); valid for the call only.
    virtual void Burning(int damage, engine::SceneObject* instigator) = 0;

protected:
    ICanBurn() = default;
    ICanBurn(const ICanBurn&) = default;
    ICanBurn& operator=(const ICanBurn&) = default;
};

}  // namespace game
