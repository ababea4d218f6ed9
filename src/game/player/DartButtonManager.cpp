/*
 * Holds button actions back while one effect object plays, then runs them together. SpawnDartFX
 * raises isWorking and clones the effect; CallButtonAction lowers the flag before it invokes the
 * callbacks, so one of them may start the next effect. The callback list and Instance are static,
 * so buttons reach them without a reference to the manager.
 */
#include "game/player/DartButtonManager.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace game {

DUSK_COMPONENT(DartButtonManager);

void OnActionButton::add(engine::Component& owner, std::function<void()> call) {
    calls_.push_back({next_++, &owner, std::move(call)});
}

void OnActionButton::remove(const engine::Component& owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner.get() == &owner; });
}

void OnActionButton::invoke() {
    std::erase_if(calls_, [](const Call& c) { return !c.owner; });
    // The loop walks a copy because a callback may add or remove entries in calls_. If A's
    // callback removes B, B's id is no longer found and B is skipped; an entry added during the
    // run waits for the next invoke.
    std::vector<Call> snapshot = calls_;
    for (const Call& c : snapshot) {
        bool still = std::any_of(calls_.begin(), calls_.end(), [&](const Call& x) { return x.id == c.id; });
        if (still && c.owner) c.call();
    }
}

void DartButtonManager::Describe(engine::TypeBuilder& b) {
    b.field("dartUiFx", &DartButtonManager::dartUiFx).op("CallButtonAction", &DartButtonManager::CallButtonAction);
}

void DartButtonManager::Start() { Instance = this; }

bool DartButtonManager::SpawnDartFX(engine::Vec2 fallbackScreen) {
    if (isWorking) return false;
    isWorking = true;
    const engine::SceneObject* fx = dartUiFx.get();
    engine::Camera* camera = engine::Camera::main().get();
    if (!fx || !camera) {
        engine::Log::error("DartButtonManager needs a dartUiFx template and a main camera; the action runs at once");
        CallButtonAction();
        return false;
    }
    const engine::PointerEventData* touch = engine::PointerEvents::of(engine()).current();
    engine::Vec2 screen = touch ? touch->position : fallbackScreen;
    engine::Vec3 at = camera->screenToWorld(screen);
    engine().Instantiate(*fx, engine::Vec3{at.x, at.y, 0}, engine::Quat{});
    return true;
}

void DartButtonManager::CallButtonAction() {
    isWorking = false;
    ActionButton.invoke();
}

}  // namespace game
