#pragma once
// Clock of the running engine, advanced once per frame by the frame loop. Running totals are
// doubles: in float, 36,000 frames of 1/60 s would read 599.9 s.
namespace engine {

struct Time {
    float deltaTime = 0;           // scaled; inside fixed steps it reads fixedDeltaTime
    float unscaledDeltaTime = 0;
    double time = 0;               // scaled seconds since start; scene loads do not reset it
    double timeSinceLevelLoad = 0;  // scaled
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 0.1f;  // a frame's time is clamped to this
    int maxFixedStepsPerFrame = 5;
    int frameCount = 0;
    bool inFrame = false;  // while Engine::frame runs
    bool inFixedStep = false;

    // The frame that work begun now belongs to: the running one, or between frames the one that
    // just ended, so a wait begun between frames resumes on the coming frame.
    int currentOrLastFrame() const { return inFrame ? frameCount : frameCount - 1; }
};

}  // namespace engine
