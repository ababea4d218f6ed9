#pragma once
// The level's moments, broadcast by GameManager to every component on an active object that
// implements this interface (no registration: each broadcast looks its listeners up afresh).
// Only IPlay, ISuccess, IGameOver and IOnRespawn are sent; a listener overrides what it needs.
namespace game {

class IListener {
public:
    virtual ~IListener() = default;
    // The level has started.
    virtual void IPlay() {}
    // The level is finished.
    virtual void ISuccess() {}
    virtual void IPause() {}
    virtual void IUnPause() {}
    // The game is over.
    virtual void IGameOver() {}
    // The character is being put back at the checkpoint after a continue.
    virtual void IOnRespawn() {}
    virtual void IOnStopMovingOn() {}
    virtual void IOnStopMovingOff() {}

protected:
    IListener() = default;
    IListener(const IListener&) = default;
    IListener& operator=(const IListener&) = default;
};

}  // namespace game
