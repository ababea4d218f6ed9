/*
 * On start, creates the chosen effect at this object's position with the template's own rotation.
 * The effect either becomes a child or gets a FollowObject to keep it with its target, and is then
 * mirrored if the player is upside down.
 */
#include "game/common/EffectChooseHelper.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/common/FollowObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(EffectChooseHelper);

void EffectChooseHelper::Describe(engine::TypeBuilder& b) {
    b.field("setFxAsChild", &EffectChooseHelper::setFxAsChild)
        .field("followTarget", &EffectChooseHelper::followTarget)
        .field("autoDestroy", &EffectChooseHelper::autoDestroy)
        .field("effectChoose", &EffectChooseHelper::effectChoose)
        .field("Effect1", &EffectChooseHelper::Effect1)
        .field("Effect2", &EffectChooseHelper::Effect2)
        .field("Effect3", &EffectChooseHelper::Effect3)
        .field("scaleWithPlayer", &EffectChooseHelper::scaleWithPlayer);
}

void EffectChooseHelper::Start() {
    // Scheduled before the template check, so the object is still removed when the chosen slot is
    // empty.
    if (autoDestroy != 0) engine().Destroy(&sceneObject(), autoDestroy);
    const engine::Ref<engine::SceneObject>* effects[] = {&Effect1, &Effect2, &Effect3};
    const engine::SceneObject* source = effects[static_cast<int>(effectChoose)]->get();
    if (!source) return;
    engine::SceneObject& fx = engine().Instantiate(*source, transform().position(), source->transform().rotation(),
                                                   setFxAsChild ? &sceneObject() : nullptr);
    // A child already moves with this object, so followTarget matters only for a free effect; when
    // unset, the effect follows this object.
    if (!setFxAsChild) fx.AddComponent<FollowObject>()->Init(followTarget ? followTarget.get() : &sceneObject());
    const GameManager* game = GameManager::Instance.get();
    const Player* player = game ? game->Player() : nullptr;
    if (scaleWithPlayer && player && player->transform().localScale().y < 0) {
        engine::Vec3 scale = fx.transform().localScale();
        // Negating x and then turning half a circle about x flips both screen axes: on an
        // unrotated effect of scale 1, the point (1, 2) ends up at (-1, -2).
        fx.transform().setLocalScale({-scale.x, scale.y, scale.z});
        engine::Vec3 angles = fx.transform().localEulerAngles();
        fx.transform().setLocalEulerAngles({angles.x + 180, angles.y, angles.z});
    }
}

}  // namespace game
