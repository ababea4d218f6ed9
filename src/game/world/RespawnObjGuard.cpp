#include "game/world/RespawnObjGuard.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(RespawnObjGuard);

void RespawnObjGuard::Start() {
    // The spare is made under an inactive holder, so none of its components wake until it is used.
    engine::SceneObject& holder = engine().createObject(sceneObject().name + " (spare)", nullptr, &sceneObject().scene());
    holder.SetActive(false);
    holder_ = &holder;
    _cloneOwner = &engine().Instantiate(sceneObject(), transform().position(), transform().rotation(), &holder);
}

void RespawnObjGuard::IOnRespawn() {
    engine::SceneObject* spare = _cloneOwner.get();
    if (!spare) return;
    _cloneOwner = nullptr;
    spare->transform().setParent(sceneObject().transform().parent());
    engine().Destroy(&sceneObject());
}

void RespawnObjGuard::OnDestroy() {
    if (engine::SceneObject* holder = holder_.get()) engine().Destroy(holder);
}

}  // namespace game
