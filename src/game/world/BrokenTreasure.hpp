#pragma once
// A chest or pot that breaks when hit or bumped: it drops what its EnemySpawnItem holds and either
// shows its broken face or is gone.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRef.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/world/BlockTyle.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class BrokenTreasure : public engine::Component, public ICanTakeDamage {
public:
    BlockTyle blockTyle = BlockTyle::Destroyable;
    engine::SpriteRef changeSprite;
    engine::Ref<engine::SceneObject> destroyFX;  // optional
    float volume = 0.6f;
    engine::AudioClipRef sound;
    bool isWorked = false;

    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    // The character's head bumped it: a hit by the character that also stops its rise.
    void BoxHit();
    void DestroyAndGivePlayerProp();
};

}  // namespace game
