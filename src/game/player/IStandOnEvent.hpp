#pragma once
// Implemented by level objects that react to being stood on (springs, crumbling platforms, bridges,
// pressure switches). A grounded character or gravity object calls it on the object under it in
// every grounded frame.
namespace engine {
class SceneObject;
}

namespace game {

class IStandOnEvent {
public:
    virtual ~IStandOnEvent() = default;
    // `instigator` is the object standing on this one; valid for the call only.
    virtual void StandOnEvent(engine::SceneObject& instigator) = 0;

protected:
    IStandOnEvent() = default;
    IStandOnEvent(const IStandOnEvent&) = default;
    IStandOnEvent& operator=(const IStandOnEvent&) = default;
};

}  // namespace game
