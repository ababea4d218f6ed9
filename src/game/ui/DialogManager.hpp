#pragma once
// The level's conversation box: one line at a time in a speech bubble typed out on the speaker's
// side, the speaker's portrait bright and the other tinted. Return or Space (the gamepad's A) shows
// the next line, Escape skips the rest. One conversation at a time; its end hands control back
// through the trigger that started it. A line without a left portrait shows the playing runner's.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "game/ui/Dialogs.hpp"
#include "game/ui/PlayerImage.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class DialogUITrigger;
class TextTyper;

class DialogManager : public engine::Component {
public:
    static inline engine::Ref<DialogManager> Instance;

    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::SceneObject> Container;
    engine::Ref<engine::Image> leftIconImage;
    engine::Ref<engine::Image> rightIconImage;
    engine::Color colorNoTalk = engine::Color::white();
    bool hideSmallFaceIcon = false;
    int currentDialog = 0;
    int totalDialogs = 0;
    bool isWorking = false;
    PlayerImage currentPlayerImages;
    engine::Ref<engine::SceneObject> talkingGuy;
    bool disableWhenDone = true;
    bool isFinishLevel = false;
    engine::Ref<DialogUITrigger> currentTrigger;
    // Bubble templates (a TextTyper on a text widget, under a backing image).
    engine::Ref<engine::SceneObject> RightDialog;
    engine::Ref<engine::SceneObject> LeftDialog;
    engine::Ref<engine::SceneObject> currentDialogue;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    // Ignored while a conversation runs. An empty conversation ends at once. The lines belong to
    // `trigger` and are read from it while it lives (no copy); a trigger gone ends the conversation.
    void StartDialog(const std::vector<Dialogs>& dialog, engine::SceneObject* obj, bool disableWhenDone,
                     bool isFinishLevel, bool hideIconImage, DialogUITrigger* trigger);
    void Next();
    // Ends the conversation; nothing without one.
    void Skip();

    // The line on screen (from 0) and its words so far, for the trace; -1 without a conversation.
    int shownLine() const { return isWorking ? currentDialog - 1 : -1; }
    std::string shownText() const;

private:
    void showBubble(const Dialogs& line, bool left);
    engine::SceneObject* bubble(bool left);

    const std::vector<Dialogs>* lines_ = nullptr;  // the trigger's, while currentTrigger lives
    // One copy of each bubble template, made before play and shown again for every line.
    engine::Ref<engine::SceneObject> bubbles_[2];
};

}  // namespace game
