/*
 * Runs one conversation at a time from lines that the caller's trigger owns. StartDialog records
 * the request and calls Next for the first line; from then on Update turns key presses into Next
 * or Skip. Next sets the portraits, moves the index on and has showBubble swap the speech bubble.
 * Both ways out, running out of lines and skipping, end in Skip, which clears the state and then
 * notifies the trigger. isWorking gates all of this: while it is false, Update, Next and Skip
 * return at once.
 */
#include "game/ui/DialogManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/BlackScreenUI.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"
#include "game/ui/DialogPlayerImages.hpp"
#include "game/ui/DialogUITrigger.hpp"
#include "game/ui/TextTyper.hpp"

namespace game {

DUSK_COMPONENT(DialogManager);

// Only the scene's set-up is registered here; running state such as currentDialog, isWorking and
// currentTrigger is left out.
void DialogManager::Describe(engine::TypeBuilder& b) {
    b.field("Panel", &DialogManager::Panel)
        .field("Container", &DialogManager::Container)
        .field("leftIconImage", &DialogManager::leftIconImage)
        .field("rightIconImage", &DialogManager::rightIconImage)
        .field("colorNoTalk", &DialogManager::colorNoTalk)
        .field("RightDialog", &DialogManager::RightDialog)
        .field("LeftDialog", &DialogManager::LeftDialog)
        .op("Next", &DialogManager::Next)
        .op("Skip", &DialogManager::Skip);
}

void DialogManager::Awake() { Instance = this; }

void DialogManager::Start() {
    // Checked here so that a scene with unset templates logs its error when a line is shown, not
    // at start-up.
    if (LeftDialog && RightDialog && Container) {
        bubble(true);
        bubble(false);
    }
    // A conversation may already be running when Start is reached; its panel must then stay open.
    if (engine::SceneObject* panel = Panel.get(); panel && !isWorking) panel->SetActive(false);
}

void DialogManager::Update() {
    if (!isWorking) return;
    const engine::Input& input = engine::Input::of(engine());
    // Back is tested first, so a frame with both presses ends the talk instead of advancing it.
    if (input.backDown()) Skip();
    else if (input.getKeyDown(engine::Key::Return) || input.getKeyDown(engine::Key::Space)) Next();
}

void DialogManager::StartDialog(const std::vector<Dialogs>& dialog, engine::SceneObject* obj, bool disableWhenDone_,
                                bool isFinishLevel_, bool hideIconImage, DialogUITrigger* trigger) {
    engine::Log::info("StartDialog");
    if (isWorking) return;
    if (!trigger) {
        engine::Log::error("DialogManager: StartDialog needs the trigger that holds the lines; nothing is said");
        return;
    }
    if (engine::SceneObject* panel = Panel.get()) panel->SetActive(true);
    // Cleared first, so a failed lookup below does not leave the previous conversation's portraits
    // in place.
    currentPlayerImages = {};
    const GameManager* game = GameManager::Instance.get();
    const Player* player = game ? game->Player() : nullptr;
    if (const DialogPlayerImages* images = DialogPlayerImages::Instance.get(); images && player)
        if (const PlayerImage* image = images->GetListImage(player->ID)) currentPlayerImages = *image;
    // Only the address is kept, so `dialog` must be a list that lives inside `trigger`, never a
    // temporary.
    lines_ = &dialog;
    talkingGuy = obj;
    disableWhenDone = disableWhenDone_;
    isFinishLevel = isFinishLevel_;
    hideSmallFaceIcon = hideIconImage;
    currentTrigger = trigger;
    currentDialog = 0;
    totalDialogs = static_cast<int>(dialog.size());
    // Working before the first line, so an empty conversation ends (and hands back control) at once.
    isWorking = true;
    Next();
}

// currentDialog is the index of the line to show next, not of the one on screen. With two lines,
// StartDialog shows 0 and leaves 1, a press shows 1 and leaves 2, and the following press finds 2
// >= 2 and ends. The trigger is tested before lines_ is read, because the pointer is good only
// while the trigger lives.
void DialogManager::Next() {
    if (!isWorking) return;
    // The trigger holds the lines; gone (or its list shortened), the conversation ends.
    if (!currentTrigger || currentDialog >= totalDialogs || currentDialog >= static_cast<int>(lines_->size())) return Skip();
    const Dialogs& line = (*lines_)[currentDialog];
    if (engine::Image* left = leftIconImage.get()) {
        // A line without a left portrait shows the runner who plays.
        left->sprite = line.leftIcon ? line.leftIcon : currentPlayerImages.Normal;
        left->color = line.isLeftFirst ? engine::Color::white() : colorNoTalk;
    }
    if (engine::Image* right = rightIconImage.get()) {
        right->sprite = line.rightIcon;
        right->color = line.isLeftFirst ? colorNoTalk : engine::Color::white();
    }
    ++currentDialog;
    showBubble(line, line.isLeftFirst);
}

// When the same side speaks twice, its one copy is hidden, shown again and given the new words.
// Without a template there is no bubble, but the sound still plays and the talk can go on.
void DialogManager::showBubble(const Dialogs& line, bool left) {
    if (engine::SceneObject* old = currentDialogue.get()) old->SetActive(false);
    currentDialogue = nullptr;
    if (engine::SceneObject* shown = bubble(left)) {
        shown->SetActive(true);
        currentDialogue = shown;
        if (auto* typer = shown->GetComponentInChildren<TextTyper>(true)) typer->Reset(line.messages);
    }
    SoundManager::PlaySfx(line.soundMessages);
}

engine::SceneObject* DialogManager::bubble(bool left) {
    // Slot 0 is the left bubble, slot 1 the right. An empty slot is filled on demand, so a copy
    // that has gone is made again.
    engine::Ref<engine::SceneObject>& made = bubbles_[left ? 0 : 1];
    if (engine::SceneObject* existing = made.get()) return existing;
    const engine::SceneObject* source = (left ? LeftDialog : RightDialog).get();
    engine::SceneObject* container = Container.get();
    if (!source || !container) {
        engine::Log::error("DialogManager: LeftDialog, RightDialog and Container must be set; the line is not shown");
        return nullptr;
    }
    engine::SceneObject& copy = engine().Instantiate(*source, std::nullopt, std::nullopt, container);
    copy.SetActive(false);
    made = &copy;
    return &copy;
}

void DialogManager::Skip() {
    if (!isWorking) return;
    engine::Log::info("Finish Dialog");
    currentDialog = 0;
    // Cleared before the calls below, so one that leads back to Next or Skip returns at once.
    isWorking = false;
    lines_ = nullptr;
    if (engine::SceneObject* old = currentDialogue.get()) old->SetActive(false);
    currentDialogue = nullptr;
    if (DialogUITrigger* trigger = currentTrigger.get()) trigger->FinishDialog();
    // Only Playing and Menu lead to Playing; a level in another state keeps it.
    if (GameManager* game = GameManager::Instance.get())
        if (game->State() == GameState::Playing || game->State() == GameState::Menu) game->State(GameState::Playing);
    // The object is set either way: hidden when disableWhenDone is true, made active when it is
    // false.
    if (engine::SceneObject* guy = talkingGuy.get()) guy->SetActive(!disableWhenDone);
    if (isFinishLevel) {
        if (BlackScreenUI* black = BlackScreenUI::instance.get()) black->Show(1);
        if (GameManager* game = GameManager::Instance.get()) game->GameFinish();
    }
    if (engine::SceneObject* panel = Panel.get()) panel->SetActive(false);
}

std::string DialogManager::shownText() const {
    const engine::SceneObject* bubble = currentDialogue.get();
    const TextTyper* typer = bubble ? bubble->GetComponentInChildren<TextTyper>(true) : nullptr;
    const engine::Text* text = typer ? typer->text.get() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace game
