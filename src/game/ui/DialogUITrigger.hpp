#pragma once
// A place in a level where the character is stopped for a conversation: it may narrow the camera
// and pan it over, reveal a boss, then runs its lines through the DialogManager. When the lines end
// it may hand out a key, wake the boss, change the music, and gives control back.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "game/ui/Dialogs.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class DialogUITrigger : public engine::Component, public engine::ContactReceiver {
public:
    using Object = engine::Ref<engine::SceneObject>;

    bool isFinishLevel = false;
    bool disableWhenDone = false;
    bool canTalkAgain = false;
    bool hideSmallFaceIcon = false;
    bool givePlayerAKey = false;
    engine::AudioClipRef soundDetectPlayer;
    std::vector<Dialogs> dialogs;
    std::vector<Dialogs> talkAgainDialogs;
    bool hideBossOnStart = false;
    Object showBossEffect;
    engine::AudioClipRef bossVisibleSound;
    bool activeBoss = false;
    // The boss's object; its BossManager receives "Play".
    Object bossObject;
    bool changeMusic = true;
    engine::AudioClipRef music;
    float musicVolume = 0.8f;
    float limitLeftPos = -3;
    float limitRightPos = 7;
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    // The key's template, placed at the character when the talk ends.
    Object keyItem;
    bool isTalk = false;
    bool isTalking = false;
    bool isTakingFinish = false;
    bool isGaveAKey = false;
    bool isFirstTalk = true;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);

    // Called by the DialogManager when the conversation ends. The hand-back runs on the manager, so
    // hiding this trigger's object at the end cannot cut it short.
    void FinishDialog();

private:
    engine::Routine TalkCo();
    static engine::Routine FinishDialogCo(engine::Ref<DialogUITrigger> trigger);
    bool entering_ = false;
};

}  // namespace game
