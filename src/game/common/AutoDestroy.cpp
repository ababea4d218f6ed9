#include "game/common/AutoDestroy.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(AutoDestroy);

void AutoDestroy::Describe(engine::TypeBuilder& b) {
    b.field("onlyDisactive", &AutoDestroy::onlyDisactive).field("destroyAfterTime", &AutoDestroy::destroyAfterTime);
}

// Deactivation ends the routine, so a pooled clone taken again starts a fresh timer.
void AutoDestroy::OnEnable() { StartRoutine(DestroyAfter()); }

engine::Routine AutoDestroy::DestroyAfter() {
    co_await engine::WaitSeconds{destroyAfterTime};
    if (onlyDisactive) sceneObject().SetActive(false);
    else engine().Destroy(&sceneObject());
}

}  // namespace game
