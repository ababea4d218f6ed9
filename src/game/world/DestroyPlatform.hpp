#pragma once
// A crumbling platform: cracks when first stood on, breaks `timeLive` seconds later and comes back
// `goBackIn` seconds after that.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/player/IStandOnEvent.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class DestroyPlatform : public engine::Component, public IStandOnEvent {
public:
    engine::SpriteRef crackedImage;
    float timeLive = 2;
    engine::Ref<engine::SceneObject> destroyFX;
    engine::Ref<engine::SceneObject> smokeFX;  // pooled, optional
    engine::AudioClipRef contactSound;
    bool isWorking = false;
    float goBackIn = 3;
    engine::SpriteRef oriSprite;
    engine::Ref<engine::SpriteRenderer> spriteRen;
    engine::Ref<engine::Collider> col;

    void Start() override;
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);
    void StandOnEvent(engine::SceneObject& instigator) override;
    void GoBack();

private:
    engine::Routine CrumbleCo();
};

}  // namespace game
