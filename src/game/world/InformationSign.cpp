/*
 * Shows a teaching bubble while the character is near. Start hides the bubble and the taught
 * button, then schedules Check, which looks around the sign ten times a second. playerInArea
 * remembers the result of the last look, so the sound, the fades and the button react only when
 * the character arrives or leaves. The first arrival can also schedule CheckItem, which from then
 * on runs by itself, whether or not the character is still near.
 */
#include "game/world/InformationSign.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/MMFade.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/ControllerInput.hpp"

namespace game {

DUSK_COMPONENT(InformationSign);

namespace {
constexpr float kFirstLook = 1;
constexpr float kLookRate = 0.1f;
constexpr engine::Vec2 kItemPush{0, 5};
}  // namespace

void InformationSign::Describe(engine::TypeBuilder& b) {
    b.field("activeButton", &InformationSign::activeButton)
        .field("detectZone", &InformationSign::detectZone)
        .field("radius", &InformationSign::radius)
        .field("detectHigh", &InformationSign::detectHigh)
        .field("sound", &InformationSign::sound)
        .field("spriteRenderer", &InformationSign::spriteRenderer)
        .field("inforContainer", &InformationSign::inforContainer)
        .field("mobileTut", &InformationSign::mobileTut)
        .field("windowsTut", &InformationSign::windowsTut)
        .field("spawnItem", &InformationSign::spawnItem)
        .field("item", &InformationSign::item)
        .field("spawnDelay", &InformationSign::spawnDelay)
        .field("localOffset", &InformationSign::localOffset)
        .op("Check", &InformationSign::Check)
        .op("CheckItem", &InformationSign::CheckItem);
}

void InformationSign::Start() {
    if (engine::SceneObject* tut = mobileTut.get()) tut->SetActive(true);
    if (engine::SceneObject* tut = windowsTut.get()) tut->SetActive(false);
    showButton(false);
    if (engine::SpriteRenderer* bubble = spriteRenderer.get()) {
        oriColor = bubble->color;
        colorTransparent = oriColor;
        // Only alpha differs between the two colours, so a fade from one to the other keeps the
        // tint.
        colorTransparent.a = 0;
        bubble->color = colorTransparent;
    }
    InvokeRepeating("Check", kFirstLook, kLookRate);
}

void InformationSign::showButton(bool shown) const {
    // A sign that teaches no button leaves before asking for the controls, so it does not need
    // them in the scene.
    if (activeButton == SetButton::None) return;
    ControllerInput* controls = need(ControllerInput::Instance, "ControllerInput");
    if (!controls) return;
    switch (activeButton) {
        case SetButton::Dash: controls->TurnDash(shown); break;
        case SetButton::Weapon:
            controls->TurnRange(shown);
            controls->TurnMelee(shown);
            break;
        case SetButton::Jump: controls->TurnJump(shown); break;
        case SetButton::None: break;
    }
}

bool InformationSign::characterNear() const {
    const GameManager* level = GameManager::Instance.get();
    // Without a level there is no player layer to search, so the character counts as away.
    if (!level) return false;
    auto& physics = engine::PhysicsWorld::of(engine());
    const engine::Vec2 at = transform().position().xy();
    if (detectZone == DetectZone::Circle) return physics.overlapCircle(at, radius, level->playerLayer).has_value();
    return physics.overlapBox(at, {1, detectHigh}, 0, level->playerLayer).has_value();
}

void InformationSign::fadeBubble(engine::Color goal) {
    if (spriteRenderer) StartRoutine(MMFade::FadeSpriteRenderer(spriteRenderer, kFadeSeconds, goal));
}

void InformationSign::Check() {
    // A sign hidden along with its parent keeps playerInArea as it was and compares against it
    // once shown again.
    if (!sceneObject().activeInHierarchy()) return;
    if (!characterNear()) {
        // Only the look that finds the character gone starts a fade; without this test each look
        // while away would start another.
        if (playerInArea) fadeBubble(colorTransparent);
        if (engine::SceneObject* info = inforContainer.get()) info->SetActive(false);
        playerInArea = false;
        return;
    }
    if (playerInArea) return;
    SoundManager::PlaySfx(sound);
    fadeBubble(oriColor);
    if (engine::SceneObject* info = inforContainer.get()) info->SetActive(true);
    showButton(true);  // and it stays shown once taught
    // isSpawning is not cleared afterwards, so a second visit does not schedule a second CheckItem
    // loop.
    if (spawnItem && !isSpawning && item) {
        isSpawning = true;
        InvokeRepeating("CheckItem", 0, spawnDelay);
    }
    playerInArea = true;
}

// Runs every spawnDelay seconds, so a replacement waits for the next tick: with a delay of 2, an
// item taken 0.5 seconds after a tick comes back 1.5 seconds later.
void InformationSign::CheckItem() {
    // A new item only once the last one was taken (destroyed) or put away (deactivated).
    if (const ItemType* last = currentItemAvailable.get(); last && last->sceneObject().activeInHierarchy()) return;
    const engine::SceneObject* source = item.get();
    if (!source) return;
    const engine::Vec3 at = transform().position() + engine::Vec3{localOffset.x, localOffset.y, 0};
    engine::SceneObject& clone = engine().Instantiate(*source, at, engine::Quat::identity());
    currentItemAvailable = clone.GetComponent<ItemType>();
    if (ItemType* made = currentItemAvailable.get()) {
        made->Init(true, kItemPush);
    } else {
        engine::Log::error("InformationSign on \"" + sceneObject().name + "\": its item \"" + source->name +
                           "\" carries no ItemType; the sign stops making it");
        // With no ItemType found, currentItemAvailable stays empty and the guard at the top would
        // let each tick make another clone, so both this clone and the schedule go.
        engine().Destroy(&clone);
        CancelInvoke("CheckItem");
    }
}

}  // namespace game
