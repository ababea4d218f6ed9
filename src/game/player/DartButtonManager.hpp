#pragma once
// Buttons whose action waits for a short dart-throw effect: one effect at a time in the scene. A
// button that started the effect subscribes to ActionButton; when the effect ends, the manager is
// free again and every subscriber runs (each unsubscribes itself as it runs).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class DartChooseUiFx;

// A parameterless callback list that its callbacks may change while it runs: each invoke calls
// the callbacks subscribed when it began that are still subscribed, skipping those whose owner is gone.
class OnActionButton {
public:
    void add(engine::Component& owner, std::function<void()> call);
    void remove(const engine::Component& owner);
    void invoke();
    bool empty() const { return calls_.empty(); }

private:
    struct Call {
        uint64_t id;
        engine::Ref<engine::Component> owner;
        std::function<void()> call;
    };
    std::vector<Call> calls_;
    uint64_t next_ = 0;
};

class DartButtonManager : public engine::Component {
public:
    static inline engine::Ref<DartButtonManager> Instance;
    static inline OnActionButton ActionButton;

    engine::Ref<engine::SceneObject> dartUiFx;  // a DartChooseUiFx template
    bool isWorking = false;                     // an effect is running

    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    // Starts the effect under the touch (or at `fallbackScreen` in reference pixels without one);
    // false while one already runs.
    bool SpawnDartFX(engine::Vec2 fallbackScreen);
    // Frees the manager and runs the subscribers, without an effect.
    void CallButtonAction();
};

}  // namespace game
