#pragma once
// A door that rises when the character comes to it: a locked one wants the key the character
// carries (and says so once per approach when there is none), an unlocked one just opens.
#include <string>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class TheGate : public engine::Component {
public:
    engine::Ref<engine::SceneObject> gate;
    float speed = 2;
    float moveY = 3;
    float checkingRadius = 0.2f;
    bool isLocked = false;
    engine::Ref<engine::SceneObject> buttonTrigger;
    engine::Ref<engine::SpriteRenderer> statusDoorSr;
    engine::SpriteRef lockedSprite, openImage;
    engine::AudioClipRef soundOpen, soundLocked, soundUnlock;
    engine::Vec3 oriGatePos;
    std::string lockMessage = "LOCKED";
    std::string unlockMessage = "UNLOCKED";

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    static void Describe(engine::TypeBuilder& b);

    // Whether the door may open now (a locked one uses up the character's key).
    bool OpenGate();

private:
    engine::Routine WatchCo();
    bool characterNear() const;
    void showPrompt(bool shown);
};

}  // namespace game
