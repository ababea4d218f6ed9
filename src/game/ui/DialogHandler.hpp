#pragma once
// A two-bubble speech box a scene may use on its own: it shows its message in the top-right or
// bottom-left bubble, then on its next press asks the DialogManager for the next line and goes,
// taking its bubble with it (one bubble a handler, never one left on screen).
#include <string>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class DialogHandler : public engine::Component {
public:
    engine::Ref<engine::SceneObject> RightDialog;
    engine::Ref<engine::SceneObject> LeftDialog;
    engine::AudioClipRef nextSound;
    engine::AudioClipRef skipSound;
    engine::Ref<engine::SceneObject> messageContainer;
    bool isRightTop = false;
    std::string messages;
    int currentMessage = 0;
    engine::Ref<engine::SceneObject> currentTyper;  // the bubble shown, under messageContainer
    engine::AudioClipRef soundMessages;

    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder& b);

    void Init(std::string message, bool isRightTop, engine::AudioClipRef sound);
    void Next();
    void Skip();
};

}  // namespace game
