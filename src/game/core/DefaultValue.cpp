/*
 * Publishes the configured defaults as a single object that outlives scene changes. Awake settles
 * which copy holds Instance, and Start then hands the dart limit to GlobalValue.
 */
#include "game/core/DefaultValue.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(DefaultValue);

void DefaultValue::Describe(engine::TypeBuilder& b) {
    // Adds the inherited key bindings to the same builder; without this call just the fields below
    // would be described.
    KeyBindings::Describe(b);
    b.field("defaultLives", &DefaultValue::defaultLives)
        .field("defaultCoin", &DefaultValue::defaultCoin)
        .field("normalBulletType", &DefaultValue::normalBulletType)
        .field("normalBulletLimited", &DefaultValue::normalBulletLimited)
        .field("defaultBulletMax", &DefaultValue::defaultBulletMax)
        .field("defaultBullet", &DefaultValue::defaultBullet)
        .field("defaultPowerBullet", &DefaultValue::defaultPowerBullet)
        .field("defaultGodItem", &DefaultValue::defaultGodItem)
        .field("livePrice", &DefaultValue::livePrice)
        .field("bulletPrice", &DefaultValue::bulletPrice)
        .field("powerBulletPrice", &DefaultValue::powerBulletPrice)
        .field("godPrice", &DefaultValue::godPrice)
        .field("char2Price", &DefaultValue::char2Price)
        .field("char3Price", &DefaultValue::char3Price);
}

void DefaultValue::Awake() {
    // Tested before Instance is assigned, so a second copy leaves the reference alone. The whole
    // scene object goes, not just this component.
    if (Instance && Instance.get() != this) {
        engine().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    // Kept from the moment it exists, so a scene switch in its first frame cannot lose it.
    engine().DontDestroyOnLoad(sceneObject());
}

// GlobalValue receives a copy, so changing the field afterwards does not alter the limit held
// there.
void DefaultValue::Start() { GlobalValue::normalBulletLimited = normalBulletLimited; }

}  // namespace game
