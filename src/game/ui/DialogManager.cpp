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
    if (engine::SceneObject* panel = Panel.get(); panel && !isWorking) panel->SetActive(false);
}

void DialogManager::Update() {
    if (!isWorking) return;
    const engine::Input& input = engine::Input::of(engine());
    if (input.backDown()) Skip();
    else if (input.getKeyDown(engine::Key::Return) || input.getKeyDown(engine::Key::Space)) Next();
}

void DialogManager::StartDialog(std::vector<Dialogs> dialog, engine::SceneObject* obj, bool disableWhenDone_,
                                bool isFinishLevel_, bool hideIconImage, DialogUITrigger* trigger) {
    engine::Log::info("StartDialog");
    if (isWorking) return;
    if (engine::SceneObject* panel = Panel.get()) panel->SetActive(true);
    currentPlayerImages = {};
    const GameManager* game = GameManager::Instance.get();
    const Player* player = game ? game->Player() : nullptr;
    if (const DialogPlayerImages* images = DialogPlayerImages::Instance.get(); images && player)
        if (const PlayerImage* image = images->GetListImage(player->ID)) currentPlayerImages = *image;
    dialogs = std::move(dialog);
    talkingGuy = obj;
    disableWhenDone = disableWhenDone_;
    isFinishLevel = isFinishLevel_;
    hideSmallFaceIcon = hideIconImage;
    currentTrigger = trigger;
    currentDialog = 0;
    totalDialogs = static_cast<int>(dialogs.size());
    // Working before the first line, so an empty conversation ends (and hands back control) at once.
    isWorking = true;
    Next();
}

void DialogManager::Next() {
    if (!isWorking) return;
    if (currentDialog >= totalDialogs) return Skip();
    const Dialogs& line = dialogs[currentDialog];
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

void DialogManager::showBubble(const Dialogs& line, bool left) {
    if (engine::SceneObject* old = currentDialogue.get()) engine().Destroy(old);
    currentDialogue = nullptr;
    const engine::SceneObject* bubble = (left ? LeftDialog : RightDialog).get();
    engine::SceneObject* container = Container.get();
    if (!bubble || !container) {
        engine::Log::error("DialogManager: LeftDialog, RightDialog and Container must be set; the line is not shown");
    } else {
        engine::SceneObject& copy = engine().Instantiate(*bubble, std::nullopt, std::nullopt, container);
        copy.SetActive(true);
        currentDialogue = &copy;
        if (auto* typer = copy.GetComponentInChildren<TextTyper>(true)) typer->Reset(line.messages);
    }
    SoundManager::PlaySfx(line.soundMessages);
}

void DialogManager::Skip() {
    if (!isWorking) return;
    engine::Log::info("Finish Dialog");
    currentDialog = 0;
    isWorking = false;
    if (engine::SceneObject* old = currentDialogue.get()) engine().Destroy(old);
    currentDialogue = nullptr;
    if (DialogUITrigger* trigger = currentTrigger.get()) trigger->FinishDialog();
    if (GameManager* game = GameManager::Instance.get())
        if (game->State() == GameState::Playing || game->State() == GameState::Menu) game->State(GameState::Playing);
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
