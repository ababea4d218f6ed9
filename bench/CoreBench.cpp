// What the engine core costs per frame at the sizes a level reaches: hook dispatch against a plain
// virtual loop, interface broadcasts, routine resumption and cloning a template.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// The smallest real body, so the call is what is measured, not the work.
class BenchTicker : public Component {
public:
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

// One frame of the engine with 10,000 components. The fixed step equals the frame time, so each
// component receives FixedUpdate, Update and LateUpdate once per frame.
void updateDispatch(benchmark::State& state) {
    Engine e;
    e.time.fixedDeltaTime = kFrame;
    for (int i = 0; i < 10000; ++i) e.createObject("o").AddComponent<BenchTicker>();
    e.frame(kFrame);
    for (auto _ : state) e.frame(kFrame);
    state.SetItemsProcessed(state.iterations() * 10000);
}

// The same three virtual calls on the same components, in a plain loop.
void plainVirtualLoop(benchmark::State& state) {
    Engine e;
    std::vector<Component*> all;
    for (int i = 0; i < 10000; ++i) all.push_back(e.createObject("o").AddComponent<BenchTicker>());
    for (auto _ : state) {
        for (Component* c : all) c->FixedUpdate();
        for (Component* c : all) c->Update();
        for (Component* c : all) c->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

class BenchListener {
public:
    virtual ~BenchListener() = default;
    virtual void IPlay() = 0;
};
class BenchPlayer : public Component, public BenchListener {
public:
    void IPlay() override {}
};
class BenchBodyA : public Component {};
class BenchBodyB : public Component {};
class BenchBodyC : public Component {};

// Every implementer of an interface among 20,000 components of four types (a quarter listen).
void broadcast(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < 5000; ++i) {
        SceneObject& o = e.createObject("o");
        o.AddComponent<BenchBodyA>();
        o.AddComponent<BenchPlayer>();
        o.AddComponent<BenchBodyB>();
        o.AddComponent<BenchBodyC>();
    }
    size_t found = 0;
    for (auto _ : state) {
        std::vector<BenchListener*> listeners = e.FindObjectsOfType<BenchListener>();
        found = listeners.size();
        benchmark::DoNotOptimize(listeners.data());
    }
    if (found != 5000) state.SkipWithError("wrong number of listeners");
}

class BenchRoutineOwner : public Component {
public:
    int resumes = 0;
};

Routine tick(Ref<BenchRoutineOwner> owner) {
    for (;;) {
        co_await NextFrame{};
        if (BenchRoutineOwner* o = owner.get()) ++o->resumes;
    }
}

// One frame in which 10,000 waiting routines (100 on each of 100 components) resume.
void routineResume(benchmark::State& state) {
    Engine e;
    std::vector<BenchRoutineOwner*> owners;
    for (int i = 0; i < 100; ++i) {
        owners.push_back(e.createObject("o").AddComponent<BenchRoutineOwner>());
        for (int r = 0; r < 100; ++r) owners.back()->StartRoutine(tick(owners.back()));
    }
    e.frame(kFrame);
    for (auto _ : state) e.frame(kFrame);
    if (owners.front()->resumes != 100 * (static_cast<int>(state.iterations()) + 1)) state.SkipWithError("routines did not run");
    state.SetItemsProcessed(state.iterations() * 10000);
}

// Template parts: a behaviour with tunables, one with references inside the tree, one with a list.
class BenchMover : public Component {
public:
    float speed = 2;
    Vec3 target{1, 2, 0};
    bool loop = true;
    void Awake() override { speed += 0; }
    static void Describe(TypeBuilder& b) {
        b.field("speed", &BenchMover::speed).field("target", &BenchMover::target).field("loop", &BenchMover::loop);
    }
};
DUSK_COMPONENT(BenchMover);

class BenchLinks : public Component {
public:
    Ref<SceneObject> root;
    Ref<BenchMover> mover;
    static void Describe(TypeBuilder& b) { b.field("root", &BenchLinks::root).field("mover", &BenchLinks::mover); }
};
DUSK_COMPONENT(BenchLinks);

class BenchRoster : public Component {
public:
    std::string title = "part";
    std::vector<Ref<SceneObject>> members;
    static void Describe(TypeBuilder& b) { b.field("title", &BenchRoster::title).field("members", &BenchRoster::members); }
};
DUSK_COMPONENT(BenchRoster);

// A root, 4 children and 15 grandchildren: 20 objects with 3 components each.
SceneObject& buildTemplate(Engine& e) {
    SceneObject& root = e.createObject("root", nullptr, &e.templateScene());
    std::vector<SceneObject*> parts{&root};
    for (int c = 0; c < 4; ++c) {
        SceneObject& child = e.createObject("child" + std::to_string(c), &root);
        parts.push_back(&child);
        for (int g = 0; g < (c == 0 ? 3 : 4); ++g) parts.push_back(&e.createObject("part" + std::to_string(g), &child));
    }
    for (SceneObject* part : parts) {
        BenchMover* mover = part->AddComponent<BenchMover>();
        BenchLinks* links = part->AddComponent<BenchLinks>();
        links->root = &root;
        links->mover = mover;
        BenchRoster* roster = part->AddComponent<BenchRoster>();
        roster->members = {&root, part};
    }
    return root;
}

void instantiate(benchmark::State& state) {
    Engine e;
    SceneObject& source = buildTemplate(e);
    if (e.Instantiate(source).GetComponentsInChildren<BenchMover>().size() != 20)
        return state.SkipWithError("the template did not copy whole");
    std::vector<Ref<SceneObject>> clones;
    for (auto _ : state) {
        clones.push_back(&e.Instantiate(source));
        if (clones.size() == 256) {
            state.PauseTiming();
            for (auto& clone : clones) e.Destroy(clone.get());
            clones.clear();
            e.frame(kFrame);
            state.ResumeTiming();
        }
    }
}

BENCHMARK(updateDispatch)->Name("Core/UpdateDispatch")->Unit(benchmark::kMicrosecond);
BENCHMARK(plainVirtualLoop)->Name("Core/UpdateDispatch/PlainVirtualLoop")->Unit(benchmark::kMicrosecond);
BENCHMARK(broadcast)->Name("Core/Broadcast")->Unit(benchmark::kMicrosecond);
BENCHMARK(routineResume)->Name("Core/RoutineResume")->Unit(benchmark::kMicrosecond);
BENCHMARK(instantiate)->Name("Core/Instantiate")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
