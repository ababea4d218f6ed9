/*
 * Lays out a row of bullets from the clone stock and lets them go together. Reserve announces how
 * many clones are wanted, Start places them and schedules Action, and Action sends each surviving
 * bullet down with this row as its owner. Init has to come before Reserve and Start for its values
 * to count in both.
 */
#include "game/enemies/FallingProjectileBullet.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/common/CloneStock.hpp"
#include "game/enemies/FallingProjectileBulletBullet.hpp"

namespace game {

DUSK_COMPONENT(FallingProjectileBullet);

void FallingProjectileBullet::Describe(engine::TypeBuilder& b) {
    b.field("bullet", &FallingProjectileBullet::bullet)
        .field("speed", &FallingProjectileBullet::speed)
        .field("delay", &FallingProjectileBullet::delay)
        .field("space", &FallingProjectileBullet::space)
        .field("numberBullet", &FallingProjectileBullet::numberBullet)
        .op("Action", &FallingProjectileBullet::Action);
}

void FallingProjectileBullet::Init(int _numberBulet, float _delay, float _speed, float _space) {
    numberBullet = _numberBulet;
    delay = _delay;
    speed = _speed;
    space = _space;
}

void FallingProjectileBullet::Reserve() {
    CloneStock::of(engine()).want(bullet, numberBullet);
    // A negative count is raised to 0, since casting it to size_t would ask for an enormous
    // reservation.
    bullets.reserve(static_cast<size_t>(std::max(numberBullet, 0)));
}

void FallingProjectileBullet::Start() {
    engine::Transform& t = transform();
    // Moves the row back by half its width so the bullets end up centred: 4 bullets at 1.5 apart
    // shift by 2.25, and an unturned row has them at -2.25, -0.75, 0.75 and 2.25.
    t.translate(t.right() * (-space * static_cast<float>(numberBullet - 1) / 2));
    CloneStock& stock = CloneStock::of(engine());
    for (int i = 0; bullet && i < numberBullet; ++i) {
        engine::SceneObject* made =
            stock.take(bullet, t.position() + engine::Vec3{space * static_cast<float>(i), 0, 0}, engine::Quat::identity());
        bullets.push_back(made->GetComponent<FallingProjectileBulletBullet>());
    }
    Invoke("Action", delay);
}

void FallingProjectileBullet::Action() {
    // A bullet removed during the delay leaves an empty handle, which is skipped.
    for (const auto& handle : bullets)
        if (auto* b = handle.get()) b->Action({0, -1}, speed, &sceneObject());
}

}  // namespace game
