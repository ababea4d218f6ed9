/*
 * Fires a full ring of darts on activation and then deactivates its own object, so activating it
 * again fires another ring. releaseDart does the work for a single dart and takes any component as
 * emitter.
 */
#include "game/player/SpreadBullet.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/common/UltiHelper.hpp"
#include "game/player/Projectile.hpp"

namespace game {

DUSK_COMPONENT(SpreadBullet);

void SpreadBullet::Describe(engine::TypeBuilder& b) {
    b.field("numberBullet", &SpreadBullet::numberBullet)
        .field("damagePerBullet", &SpreadBullet::damagePerBullet)
        .field("projectile", &SpreadBullet::projectile).pooled()
        .field("bulletSpeed", &SpreadBullet::bulletSpeed);
}

void releaseDart(engine::Component& emitter, const engine::Ref<engine::SceneObject>& projectile, float degrees,
                 int damage, float speed) {
    if (!projectile) return;
    // The dart is fetched inactive, then placed and initialised, and activated last, so its
    // OnEnable already sees the final position, heading and damage.
    engine::SceneObject* dart = SpawnSystemHelper::GetNextObject(projectile, false).get();
    auto* shot = dart ? dart->GetComponent<Projectile>() : nullptr;
    if (!shot) return;
    dart->transform().setPosition(emitter.transform().position());
    shot->Initialize(&emitter.sceneObject(), UltiHelper::AngleToVector2(degrees), {0, 0}, false, false, damage, speed);
    dart->SetActive(true);
}

void SpreadBullet::OnEnable() {
    // The circle is split evenly: 10 darts leave at 0, 36, 72 and so on up to 324 degrees. A count
    // of zero or less fires nothing and skips the division.
    for (int i = 0; i < numberBullet; ++i)
        releaseDart(*this, projectile, 360.0f / static_cast<float>(numberBullet) * static_cast<float>(i), damagePerBullet,
                    bulletSpeed);
    sceneObject().SetActive(false);
}

}  // namespace game
