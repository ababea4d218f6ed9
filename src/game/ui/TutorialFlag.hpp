#pragma once
// A sign in the level: the first time the character walks into its trigger area, the tutorial
// panel opens with its picture and words.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/render/SpriteRef.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class TutorialFlag : public engine::Component, public engine::ContactReceiver {
public:
    engine::SpriteRef tutorialSprite;
    std::string message;

    static void Describe(engine::TypeBuilder& b);
    void OnTriggerEnter2D(engine::Collider& other) override;
};

}  // namespace game
