#pragma once
// A subsystem the frame loop drives (input, physics, rendering, audio, the run trace). Systems are
// owned by the Engine and outlive every scene object, so components may reach them from any hook.
namespace engine {

class Engine;
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of a frame, before any component runs (input devices, timelines).
    virtual void beginFrame(Engine&) {}
    // After the FixedUpdate calls of one fixed step (physics step and contacts).
    virtual void fixedStep(Engine&) {}
    // After LateUpdate (the run trace).
    virtual void afterLateUpdate(Engine&) {}
    virtual void render(Engine&) {}
    // After the end-of-frame routines, before deferred destruction.
    virtual void endFrame(Engine&) {}
    // While the game is suspended (Engine::setSuspended), frames call only the systems that say
    // yes here (input, rendering, the trace, the advert overlay).
    virtual bool runsWhileSuspended() const { return false; }
    // The game was suspended (true) or resumed (audio pauses its voices).
    virtual void suspendChanged(Engine&, bool) {}
    // The engine is about to destroy every object and then its systems: what a system keeps for
    // the objects may go in bulk now (physics drops its Box2D world whole).
    virtual void engineClosing(Engine&) {}
};

}  // namespace engine
