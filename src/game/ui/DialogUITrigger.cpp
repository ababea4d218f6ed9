/*
 * Stops the character at a trigger area and wraps a conversation in its lead-in and hand-back.
 * OnTriggerEnter2D admits the character and starts TalkCo, which sets the camera limits, takes
 * control away, pans, reveals the boss and then passes the lines to DialogManager. The manager
 * calls FinishDialog when they end, and FinishDialogCo undoes the lead-in: music, controls and
 * finally the player's isPlaying. Both routines wait across frames, so objects that may vanish
 * meanwhile are looked up again after a wait.
 */
#include "game/ui/DialogUITrigger.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/common/PieceCall.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/ControllerInput.hpp"
#include "game/player/Player.hpp"
#include "game/ui/DialogManager.hpp"
#include "game/ui/MenuManager.hpp"

namespace game {

DUSK_COMPONENT(DialogUITrigger);

namespace {
// Seconds between the boss's reveal and the first line.
constexpr float kBossReveal = 2;
// Seconds between the end of the talk and the boss's "Play".
constexpr float kBossWake = 1;

void pauseMusic(bool pause) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PauseMusic(pause);
}

// The on-screen controller and the head-up display, through the level's menus.
void showControls(bool shown) {
    if (MenuManager* menu = need(MenuManager::Instance, "MenuManager")) {
        menu->TurnController(shown);
        menu->TurnGUI(shown);
    }
}

// Null without a GameManager or while it has no player, so callers test the result.
Player* levelPlayer() {
    const GameManager* game = GameManager::Instance.get();
    return game ? game->Player() : nullptr;
}
}  // namespace

void DialogUITrigger::Describe(engine::TypeBuilder& b) {
    b.field("isFinishLevel", &DialogUITrigger::isFinishLevel)
        .field("disableWhenDone", &DialogUITrigger::disableWhenDone)
        .field("canTalkAgain", &DialogUITrigger::canTalkAgain)
        .field("hideSmallFaceIcon", &DialogUITrigger::hideSmallFaceIcon)
        .field("givePlayerAKey", &DialogUITrigger::givePlayerAKey)
        .field("soundDetectPlayer", &DialogUITrigger::soundDetectPlayer)
        .field("dialogs", &DialogUITrigger::dialogs)
        .field("talkAgainDialogs", &DialogUITrigger::talkAgainDialogs)
        .field("hideBossOnStart", &DialogUITrigger::hideBossOnStart)
        .field("showBossEffect", &DialogUITrigger::showBossEffect)
        .field("bossVisibleSound", &DialogUITrigger::bossVisibleSound)
        .field("activeBoss", &DialogUITrigger::activeBoss)
        .field("bossObject", &DialogUITrigger::bossObject)
        .field("changeMusic", &DialogUITrigger::changeMusic)
        .field("music", &DialogUITrigger::music)
        .field("musicVolume", &DialogUITrigger::musicVolume)
        .field("limitLeftPos", &DialogUITrigger::limitLeftPos)
        .field("limitRightPos", &DialogUITrigger::limitRightPos)
        .field("setCameraLimitMin", &DialogUITrigger::setCameraLimitMin)
        .field("setCameraLimitMax", &DialogUITrigger::setCameraLimitMax)
        .field("keyItem", &DialogUITrigger::keyItem)
        .op("FinishDialog", &DialogUITrigger::FinishDialog);
}

void DialogUITrigger::Start() {
    if (engine::SceneObject* boss = bossObject.get(); boss && hideBossOnStart) boss->SetActive(false);
}

void DialogUITrigger::OnTriggerEnter2D(engine::Collider& other) {
    // entering_ blocks repeats during the lead-in, isTalk those after it. With canTalkAgain false
    // the first entry is the only one; with it true, a new entry counts once entering_ has been
    // cleared.
    if (entering_ || (isTalk && !canTalkAgain)) return;
    // The search goes up through the parents, so a collider on a child of the character counts
    // too.
    if (!other.sceneObject().GetComponentInParent<Player>()) return;
    // Taken at once: a second enter during the pan or the reveal starts nothing.
    entering_ = true;
    isTalk = true;
    StartRoutine(TalkCo());
}

engine::Routine DialogUITrigger::TalkCo() {
    SoundManager::PlaySfx(soundDetectPlayer, 0.8f);
    const float x = transform().position().x;
    CameraFollow* camera = CameraFollow::Instance.get();
    if (camera) {
        // limitLeftPos is subtracted and limitRightPos added. With the defaults -3 and 7, a
        // trigger at x = 20 gives a minimum of 20 - (-3) = 23 and a maximum of 27, so a negative
        // left limit lies to the right of the trigger.
        if (setCameraLimitMin) camera->_min.x = x - limitLeftPos;
        if (setCameraLimitMax) camera->_max.x = x + limitRightPos;
    }
    if (Player* player = levelPlayer()) {
        if (player->isDogging) player->StopDogge();
        // Only the sideways speed is cleared; velocity.y is left as it is.
        player->velocity.x = 0;
        player->StopMove();
        // No steering until the conversation hands control back.
        player->isPlaying = false;
    }
    pauseMusic(true);
    showControls(false);

    if (setCameraLimitMin && camera) {
        camera->isFollowing(false);
        const engine::Vec3 from = camera->transform().position();
        // The target puts the left edge of the view on the new minimum: with _min.x = 23 and a
        // half width of 5, the centre goes to x = 28. Height and depth stay as they were.
        const engine::Vec3 to{camera->_min.x + camera->CameraHalfWidth(), from.y, from.z};
        for (float t = 0; t < 1;) {
            co_await engine::NextFrame{};
            camera = CameraFollow::Instance.get();
            if (!camera) break;
            // t adds up frame times, so the pan takes one second of engine time; the clamp to 1
            // makes the last step land exactly on `to`.
            t = std::min(t + engine().time.deltaTime, 1.0f);
            camera->transform().setPosition(engine::math::lerp(from, to, t));
        }
        if (camera) camera->isFollowing(true);
    }

    if (hideBossOnStart) {
        if (engine::SceneObject* boss = bossObject.get()) {
            boss->SetActive(true);
            if (const engine::SceneObject* effect = showBossEffect.get())
                engine().Instantiate(*effect, boss->transform().position());
        }
        SoundManager::PlaySfx(bossVisibleSound);
        // The wait is outside the boss check, so the first line is delayed even when bossObject is
        // unset.
        co_await engine::WaitSeconds{kBossReveal};
    }

    isTalking = true;
    // Released just before the lines start; from here canTalkAgain and the manager's own isWorking
    // decide about a further entry.
    entering_ = false;
    // Both lists are members of this trigger, as StartDialog requires. The object passed as the
    // speaker is this trigger's own, so disableWhenDone hides the trigger's object at the end.
    if (DialogManager* manager = need(DialogManager::Instance, "DialogManager"))
        manager->StartDialog(isFirstTalk ? dialogs : talkAgainDialogs, &sceneObject(), disableWhenDone, isFinishLevel,
                             hideSmallFaceIcon, this);
    // Changed only after the list was picked, so the first talk uses dialogs and later ones
    // talkAgainDialogs.
    isFirstTalk = false;
}

void DialogUITrigger::FinishDialog() {
    if (DialogManager* manager = need(DialogManager::Instance, "DialogManager"))
        manager->StartRoutine(FinishDialogCo(this));
}

// Static, with a Ref in place of `this`, because the trigger may be destroyed during a wait; after
// one, `trigger` must be asked again before its members are used.
engine::Routine DialogUITrigger::FinishDialogCo(engine::Ref<DialogUITrigger> trigger) {
    DialogUITrigger* self = trigger.get();
    if (!self) co_return;
    engine::Engine& engine = self->engine();
    // isGaveAKey limits this to one key, however often the talk is repeated.
    if (self->givePlayerAKey && !self->isGaveAKey) {
        const engine::SceneObject* key = self->keyItem.get();
        const Player* player = levelPlayer();
        if (!key) engine::Log::error("DialogUITrigger \"" + self->sceneObject().name + "\": givePlayerAKey needs a keyItem");
        else if (player) engine.Instantiate(*key, player->transform().position());
        self->isGaveAKey = true;
    }
    // Copied before the first wait, so the music can still change if the trigger is gone by then.
    const bool changeMusic = self->changeMusic;
    const engine::AudioClipRef music = self->music;
    const float musicVolume = self->musicVolume;
    if (self->activeBoss) {
        engine::Ref<engine::SceneObject> boss = self->bossObject;
        co_await engine::WaitSeconds{kBossWake};
        if (engine::SceneObject* b = boss.get()) callPieceOn(*b, "BossManager", "Play");
        else engine::Log::error("DialogUITrigger: activeBoss needs a bossObject");
    }
    pauseMusic(false);
    if (changeMusic) SoundManager::PlayMusic(music, musicVolume);
    if (ControllerInput* input = ControllerInput::Instance.get()) input->StopMove();
    showControls(true);
    if ((self = trigger.get())) self->isTakingFinish = true;
    // Control comes back on the next frame, so the press that closed the talk is no jump.
    co_await engine::NextFrame{};
    // Checked after the wait: if the level has left Playing by now, the character stays without
    // control.
    const GameManager* game = GameManager::Instance.get();
    if (Player* player = levelPlayer(); player && game && game->State() == GameState::Playing) player->isPlaying = true;
}

}  // namespace game
