#pragma once
// A teleport pair: stepping into one end sends the character to the other (fading out and in); an
// object sent through arrives without being sent straight back.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Teleport : public engine::Component {
public:
    engine::Ref<engine::SceneObject> position1, position2;
    float teleportTimer = 1.2f;
    engine::AudioClipRef sound;
    engine::Ref<engine::SceneObject> lastObj;

    static void Describe(engine::TypeBuilder& b);
    void TeleportPlayer(engine::Vec3 currentPos);
    void TeleportObj(engine::Vec3 currentPos, engine::SceneObject& obj);

private:
    // The far end from `currentPos`: position2 from exactly position1, else position1.
    engine::SceneObject* destination(engine::Vec3 currentPos) const;
};

}  // namespace game
