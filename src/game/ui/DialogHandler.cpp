/*
 * Shows one dialog message as a bubble and reports to DialogManager when the player moves on or
 * skips. Init supplies the text, side and sound; Start then calls Next to show the bubble, and the
 * following Next call hands over to the manager and destroys the handler. currentMessage tells
 * these two uses of Next apart.
 */
#include "game/ui/DialogHandler.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/ui/DialogManager.hpp"
#include "game/ui/TextTyper.hpp"

namespace game {

DUSK_COMPONENT(DialogHandler);

void DialogHandler::Describe(engine::TypeBuilder& b) {
    b.field("RightDialog", &DialogHandler::RightDialog)
        .field("LeftDialog", &DialogHandler::LeftDialog)
        .field("nextSound", &DialogHandler::nextSound)
        .field("skipSound", &DialogHandler::skipSound)
        .field("messageContainer", &DialogHandler::messageContainer)
        .field("isRightTop", &DialogHandler::isRightTop)
        .field("messages", &DialogHandler::messages)
        .field("soundMessages", &DialogHandler::soundMessages)
        .op("Next", &DialogHandler::Next)
        .op("Skip", &DialogHandler::Skip);
}

// Has to run before Start, which shows the message from these fields straight away.
void DialogHandler::Init(std::string message, bool rightTop, engine::AudioClipRef sound) {
    messages = std::move(message);
    isRightTop = rightTop;
    soundMessages = std::move(sound);
}

void DialogHandler::Start() { Next(); }

void DialogHandler::Next() {
    // The message is already on screen, so this call finishes the dialog. The handler removes
    // itself even when no manager is found.
    if (currentMessage > 0) {
        if (DialogManager* manager = need(DialogManager::Instance, "DialogManager")) manager->Next();
        engine().Destroy(&sceneObject());
        return;
    }
    const engine::SceneObject* bubble = (isRightTop ? RightDialog : LeftDialog).get();
    if (engine::SceneObject* container = messageContainer.get(); bubble && container) {
        engine::SceneObject& copy = engine().Instantiate(*bubble, std::nullopt, std::nullopt, container);
        // The copy is switched on explicitly, so the bubble it was made from may stay inactive as
        // a template.
        copy.SetActive(true);
        // Remembered so that OnDestroy can remove the bubble.
        currentTyper = &copy;
        if (auto* typer = copy.GetComponentInChildren<TextTyper>(true)) typer->Reset(messages);
    }
    SoundManager::PlaySfx(soundMessages);
    isRightTop = !isRightTop;
    ++currentMessage;
    SoundManager::PlaySfx(nextSound);
}

// The bubble lives under the container, not under the handler: it goes when the handler does.
void DialogHandler::OnDestroy() {
    if (engine::SceneObject* bubble = currentTyper.get()) engine().Destroy(bubble);
}

void DialogHandler::Skip() {
    SoundManager::PlaySfx(skipSound);
    // Skip goes to the manager's own Skip instead of its Next; the bubble is then removed through
    // OnDestroy as usual.
    if (DialogManager* manager = need(DialogManager::Instance, "DialogManager")) manager->Skip();
    engine().Destroy(&sceneObject());
}

}  // namespace game
