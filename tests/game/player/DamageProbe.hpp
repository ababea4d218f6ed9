#pragma once
// Something that can be hurt, for tests: it records every hit it takes.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace playertest {

class DamageProbe : public engine::Component, public game::ICanTakeDamage {
public:
    struct Hit {
        int damage;
        engine::Ref<engine::SceneObject> instigator;
        engine::Vec3 hitPoint;
        int frame;
    };
    std::vector<Hit> hits;

    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
};

}  // namespace playertest
