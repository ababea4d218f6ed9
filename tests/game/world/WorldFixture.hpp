#pragma once
// Level objects around a real character: PlayerWorld plus builders for moving platforms and the
// stepping helpers their tests share.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/PlayerWorld.hpp"
#include "game/world/PlatformController.hpp"
#include "game/world/PlatformControllerNEW.hpp"

namespace worldtest {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class WorldFixture : public playertest::PlayerWorld {
protected:
    static engine::LayerMask mask(std::initializer_list<std::string_view> names) {
        return engine::ProjectSettings::active().mask(names);
    }
    // A solid platform box on "Platform" centred at `centre`, carrying what is on "Player".
    template <class P>
    P& platform(Vec2 centre, Vec2 size = {2, 0.5f}, const char* name = "Platform") {
        SceneObject& o = placed(name, centre, "Platform");
        o.AddComponent<engine::BoxCollider>()->setSize(size);
        auto* p = o.AddComponent<P>();
        p->passengerMask = mask({"Player"});
        p->verticalRayCount = 5;  // rays half a unit apart: none misses the 0.6-wide character
        return *p;
    }
    float now() const { return static_cast<float>(engine.time.time); }

    // A scene sound manager, so level objects' sounds are heard (and recorded).
    void sounds() { object("Sound").AddComponent<game::SoundManager>(); }
    static engine::AudioClipRef tone(const char* name) {
        std::vector<int16_t> samples(2000 * engine::AudioClip::kChannels, 8000);
        return engine::AudioClipRef(std::make_shared<const engine::AudioClip>(name, std::move(samples)));
    }
    int played(const std::string& clip) {
        int n = 0;
        for (const auto& play : engine::AudioSystem::of(engine).plays()) n += play.clip == clip;
        return n;
    }

    // A trigger area of `size` at `centre` on a layer that movers do not treat as solid.
    SceneObject& area(const std::string& name, Vec2 centre, Vec2 size) {
        SceneObject& o = placed(name, centre, "Default");
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->setSize(size);
        return o;
    }
    // A solid 1 x 1 body on `layer` that remembers every hit it takes.
    struct Hits : engine::Component, game::ICanTakeDamage {
        std::vector<int> damage;
        std::vector<Vec2> force;
        std::vector<SceneObject*> instigator;
        void TakeDamage(int d, Vec2 f, SceneObject* by, Vec3) override {
            damage.push_back(d);
            force.push_back(f);
            instigator.push_back(by);
        }
    };
    Hits& target(const std::string& name, Vec2 centre, const char* layer = "Enemies") {
        SceneObject& o = placed(name, centre, layer);
        o.AddComponent<engine::BoxCollider>()->setSize({1, 1});
        o.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
        return *o.AddComponent<Hits>();
    }
};

}  // namespace worldtest
