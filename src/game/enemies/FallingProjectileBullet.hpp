#pragma once
// A row of bullets laid out side by side, centred where the row stands, and released downward
// together after a delay. A row placed inactive lays out and counts its delay when activated.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class FallingProjectileBulletBullet;

class FallingProjectileBullet : public engine::Component {
public:
    engine::Ref<engine::SceneObject> bullet;  // a template carrying a FallingProjectileBulletBullet
    float speed = 10;
    float delay = 1;
    float space = 1.5f;
    int numberBullet = 4;
    std::vector<engine::Ref<FallingProjectileBulletBullet>> bullets;

    // On a fresh clone, before its start-up.
    void Init(int _numberBulet, float _delay, float _speed, float _space);
    void Reserve() override;
    void Start() override;
    // Scheduled "Action": releases every bullet, in creation order.
    void Action();
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
