/*
 * Plays a sound and fires one dart at 0 degrees, plus one at 180 when both directions are wanted,
 * then switches its object off so that it can be activated again.
 */
#include "game/player/TornadoBullet.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"

namespace game {

DUSK_COMPONENT(TornadoBullet);

void TornadoBullet::Describe(engine::TypeBuilder& b) {
    b.field("TA_twoDirection", &TornadoBullet::TA_twoDirection)
        .field("damagePerBullet", &TornadoBullet::damagePerBullet)
        .field("projectile", &TornadoBullet::projectile).pooled()
        .field("bulletSpeed", &TornadoBullet::bulletSpeed)
        .field("sound", &TornadoBullet::sound);
}

// Must be called while the object is still inactive: OnEnable reads these values at once, so later
// changes count only for the next activation.
void TornadoBullet::Init(bool _TA_twoDirection, int _damagePerBullet, float _bulletSpeed) {
    TA_twoDirection = _TA_twoDirection;
    damagePerBullet = _damagePerBullet;
    bulletSpeed = _bulletSpeed;
}

void TornadoBullet::OnEnable() {
    SoundManager::PlaySfx(sound);
    releaseDart(*this, projectile, 0, damagePerBullet, bulletSpeed);
    if (TA_twoDirection) releaseDart(*this, projectile, 180, damagePerBullet, bulletSpeed);
    sceneObject().SetActive(false);
}

}  // namespace game
