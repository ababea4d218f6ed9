/*
 * Throws darts in two stages. Fire() checks ammunition and cooldown, pays for the shot and answers
 * at once; DelayAttack() waits fireDelay and then takes the darts from the pool, aims them and
 * activates them. Normal and power shots have separate ammunition but share nextFire, so either
 * one holds up the other.
 */
#include "game/player/RangeAttack.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/player/Player.hpp"
#include "game/player/Projectile.hpp"

namespace game {

DUSK_COMPONENT(RangeAttack);

void RangeAttack::Describe(engine::TypeBuilder& b) {
    b.field("FirePoint", &RangeAttack::FirePoint)
        .field("standToFire", &RangeAttack::standToFire)
        .field("standTime", &RangeAttack::standTime)
        .field("fireDelay", &RangeAttack::fireDelay)
        .field("fireRate", &RangeAttack::fireRate)
        .field("inverseDirection", &RangeAttack::inverseDirection)
        .field("bulletSpeed", &RangeAttack::bulletSpeed)
        .field("normalSpeadBullet", &RangeAttack::normalSpeadBullet)
        .field("Projectile", &RangeAttack::Projectile).pooled()
        .field("normalDamage", &RangeAttack::normalDamage)
        .field("useTrack", &RangeAttack::useTrack)
        .field("speadBullet", &RangeAttack::speadBullet)
        .field("ProjectilePower", &RangeAttack::ProjectilePower).pooled()
        .field("powerDamage", &RangeAttack::powerDamage)
        .field("soundAttack", &RangeAttack::soundAttack);
}

// Read once here, so an upgrade bought later does not change the damage of this component.
void RangeAttack::Start() { extraDamage = engine::math::saturatingInt(GlobalValue::UpgradeItemPower("dart")); }

bool RangeAttack::Fire(bool power) {
    const double now = engine().time.time;
    if (power) {
        // Both tests come before the payment, so a refused shot costs nothing. With fireRate at
        // 0.3, a shot at 10.0 blocks further ones up to and including 10.3.
        if (GlobalValue::powerBullet() <= 0 || now <= nextFire) return false;
        nextFire = now + fireRate;
        GlobalValue::powerBullet(GlobalValue::powerBullet() - 1);
    } else {
        const DefaultValue* defaults = DefaultValue::Instance.get();
        bool unlimited = defaults && defaults->defaultBulletMax;
        const GameManager* level = GameManager::Instance.get();
        bool hideGUI = level && level->hideGUI;
        if (!unlimited && GlobalValue::Bullets() <= 0 && !hideGUI) return false;
        if (now <= nextFire) return false;
        nextFire = now + fireRate;
        if (!unlimited) GlobalValue::Bullets(engine::math::saturatingAdd(GlobalValue::Bullets(), -1));
    }
    StartRoutine(DelayAttack(fireDelay, power));
    return true;
}

engine::Routine RangeAttack::DelayAttack(float time, bool powerBullet) {
    co_await engine::WaitSeconds{time};
    // Facing, slide and position are read after the wait, so the darts follow what the character
    // does at release, not at the key press.
    const GameManager* level = GameManager::Instance.get();
    const Player* player = level ? level->Player() : nullptr;
    bool sliding = player && player->wallSliding;

    engine::Vec2 direction{transform().localScale().x > 0 ? 1.0f : -1.0f, 0};
    // The two reasons do not cancel out: together they still turn the shot once. A sliding
    // character faces the wall, so this sends the dart away from it.
    if (inverseDirection || sliding) direction.x = -direction.x;
    const engine::SceneObject* firePoint = FirePoint.get();
    engine::Vec3 start = (firePoint ? firePoint->transform() : transform()).position();
    // Starts from the character's own x during a slide, since the fire point may lie on the wall
    // side.
    if (sliding) start.x = player->transform().position().x;
    start.z = 0;

    int count = powerBullet ? speadBullet : normalSpeadBullet;
    const engine::Ref<engine::SceneObject>& dartTemplate = powerBullet ? ProjectilePower : Projectile;
    int damage = engine::math::saturatingAdd(extraDamage, powerBullet ? powerDamage : normalDamage);
    bool homing = powerBullet && useTrack;
    for (int i = 0; i < count && dartTemplate; ++i) {
        float turn = static_cast<float>(i) * 0.1f;
        // The step is added to the running y, so it has to grow: 0, then +0.1, then -0.2 to reach
        // -0.1, then +0.3 to reach 0.2. Three darts thus fly at 0, 0.1 and -0.1.
        direction.y += i % 2 == 0 ? -turn : turn;  // 0, +0.1, -0.1, +0.2, -0.2 ...
        engine::SceneObject* dart = SpawnSystemHelper::GetNextObject(dartTemplate, false).get();
        auto* shot = dart ? dart->GetComponent<game::Projectile>() : nullptr;
        if (!shot) continue;
        // Must precede Initialize(), which takes lastPosition from the transform; otherwise the
        // first sweep would run from where the pooled dart last lay.
        dart->transform().setPosition(start);
        shot->Initialize(&sceneObject(), direction, {0, 0}, powerBullet, homing, damage, bulletSpeed);
        dart->SetActive(true);
    }
    SoundManager::PlaySfx(soundAttack);
}

}  // namespace game
