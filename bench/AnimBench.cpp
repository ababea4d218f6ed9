// Animator cost per frame: 1,000 animated objects stepping through the engine's frame loop, each
// checking its transitions, advancing its clip, showing new frames and firing footstep events.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimTestAssets.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

// Stands in for the sprite renderer and the footstep listener.
class AnimBenchTarget : public Component, public SpriteFrameTarget {
public:
    SpriteRef shown;
    int steps = 0;
    void showSpriteFrame(const SpriteRef& sprite) override { shown = sprite; }
    void Footstep() { ++steps; }
    static void Describe(TypeBuilder& b) { b.op("Footstep", &AnimBenchTarget::Footstep); }
};
DUSK_COMPONENT(AnimBenchTarget);

namespace {

constexpr const char* kRunner = R"({
  "parameters": {"Speed": {"type": "float", "default": 1}, "Grounded": {"type": "bool", "default": true},
                 "Jump": "trigger", "Hurt": "trigger"},
  "clips": {
    "idle": {"frames": "Walker/idle", "frameRate": 4, "loop": true},
    "run": {"frames": "Walker/run", "frameRate": 10, "loop": true,
            "events": [{"time": 0, "op": "Footstep"}, {"time": 0.2, "op": "Footstep"}]},
    "jump": {"frames": ["Walker/idle/1"], "frameRate": 10},
    "hurt": {"frames": ["Walker/idle/0"], "frameRate": 5}
  },
  "states": {"Idle": {"clip": "idle"}, "Run": {"clip": "run"}, "Jump": {"clip": "jump"}, "Hurt": {"clip": "hurt"}},
  "defaultState": "Idle",
  "transitions": [
    {"from": "any", "to": "Hurt", "conditions": [{"param": "Hurt"}], "reset": true},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "greater": 0.1}, {"param": "Grounded", "is": true}]},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "Speed", "less": 0.1}]},
    {"from": "Run", "to": "Jump", "conditions": [{"param": "Jump"}]},
    {"from": "Jump", "to": "Run", "conditions": [{"param": "Grounded", "is": true}], "exitTime": 1},
    {"from": "Hurt", "to": "Idle", "exitTime": 1}
  ]
})";

void update(benchmark::State& state) {
    testsupport::AnimTestAssets assets;
    Engine engine;
    const AnimatorControllerRef controller = testsupport::AnimTestAssets::controller(kRunner);
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = engine.createObject("runner");
        o.AddComponent<AnimBenchTarget>();
        auto* animator = o.AddComponent<Animator>();
        animator->controller = controller;
        animator->speed = 0.8f + 0.0004f * static_cast<float>(i);  // out of step, as in a level
    }
    engine.frame(1.0f / 60);  // starts and the first transitions are behind us
    for (auto _ : state) engine.frame(1.0f / 60);

    // Only a run that really animated counts.
    int steps = 0;
    for (auto* target : engine.FindObjectsOfType<AnimBenchTarget>()) steps += target->steps;
    const auto animators = engine.FindObjectsOfType<Animator>();
    if (animators.size() != 1000 || animators[0]->currentStateName() != "Run" || steps == 0)
        state.SkipWithError("the animators did not run");
    state.counters["footsteps/frame"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}

BENCHMARK(update)->Name("Anim/Update")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
