/*
 * Keeps a page index, currentPos, and the matching strip offset, newPosX, and applies them to the
 * strip, dots and buttons. Buttons and swipes both go through Next and Pre into TurnCo, which
 * refuses pages outside the range and moves the strip while the overlay is up. OnEnable and
 * SetCurrentWorld jump to a page with no fade. allowPressButton blocks a second turn while one is
 * running, so every way out of TurnCo has to set it again.
 */
#include "game/core/MapControllerUI.hpp"

#include <algorithm>

#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/BlackScreenSprite.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/ui/MainMenuHomeScene.hpp"

namespace game {

DUSK_COMPONENT(MapControllerUI);

namespace {
constexpr float kFade = 0.1f;
const engine::Color kDotOff{1, 1, 1, 0.5f};
const engine::Color kDotOn{1, 0.92f, 0.016f, 1};
constexpr engine::Vec2 kDotOffSize{28, 28};
constexpr engine::Vec2 kDotOnSize{38, 38};

// The map's page-turn overlay; a map without one turns without the fade.
void blackOverlay(bool show, float time) {
    BlackScreenSprite* overlay = BlackScreenSprite::instance.get();
    if (!overlay) return;
    if (show) overlay->Show(time);
    else overlay->Hide(time);
}
}  // namespace

void MapControllerUI::Describe(engine::TypeBuilder& b) {
    b.field("BlockLevel", &MapControllerUI::BlockLevel)
        .field("howManyBlocks", &MapControllerUI::howManyBlocks)
        .field("step", &MapControllerUI::step)
        .field("levelPerBlock", &MapControllerUI::levelPerBlock)
        .field("Dots", &MapControllerUI::Dots)
        .field("music", &MapControllerUI::music)
        .field("btnNext", &MapControllerUI::btnNext)
        .field("btnPre", &MapControllerUI::btnPre)
        .field("swipeDistance", &MapControllerUI::swipeDistance)
        .op("Next", &MapControllerUI::Next)
        .op("Pre", &MapControllerUI::Pre)
        .op("SetCurrentWorld", &MapControllerUI::SetCurrentWorld)
        .op("UnlockAllLevels", &MapControllerUI::UnlockAllLevels);
}

// Never below 1, so that the clamps on the page index keep a valid range even when howManyBlocks
// is 0 or negative.
int MapControllerUI::pages() const { return std::max(howManyBlocks, 1); }

// Pages lie to the right, so the strip moves left as the index grows. With step 720 and 3 pages,
// index 1 gives -720, index 5 is held at -1440 and index -1 at 0.
float MapControllerUI::PositionOf(int index) const {
    return engine::math::clamp(-step * static_cast<float>(index), -step * static_cast<float>(pages() - 1), 0.0f);
}

void MapControllerUI::OnEnable() {
    SoundManager::PlayMusic(music, true);
    engine::Log::warning("ON ENALBE");
    // A turn cut short by hiding the map must not leave it locked or dark.
    allowPressButton = true;
    // A time of 0 asks for the overlay to go without a fade.
    blackOverlay(false, 0);
    // Forgets a finger whose release was missed while the map was hidden; otherwise no new swipe
    // could begin.
    swipeId_ = -1;
    if (levelPerBlock < 1) engine::Log::error("MapControllerUI: levelPerBlock must be at least 1; one level a page is used");
    // Counts pages from 1, while currentPos counts from 0. With highest level 12 and 10 levels a
    // page, 12 / 10 + 1 is page 2, so currentPos is 1 and the strip goes to -720. Progress beyond
    // the last page opens the last page, and the inner max prevents a division by zero.
    const int page = std::clamp(GlobalValue::LevelHighest() / std::max(levelPerBlock, 1) + 1, 0, pages());
    currentPos = std::max(page - 1, 0);
    newPosX = PositionOf(page - 1);
    moveStrip();
    UpdateDots();
}

void MapControllerUI::OnDisable() {
    // Does nothing when the sound manager is already gone, as its game music could not be read
    // then.
    if (const SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlayMusic(sound->musicsGame, true);
}

void MapControllerUI::Update() {
    // A swipe over the map turns the page the way the finger went.
    for (const engine::PointerEvent& e : engine::Input::of(engine()).pointerEvents()) {
        // Only the first finger down is followed, until its own release; -1 means none. Other
        // fingers neither restart nor end the swipe.
        if (e.phase == engine::PointerPhase::Down && swipeId_ < 0) {
            swipeId_ = e.id;
            swipeStartX_ = e.position.x;
        } else if (e.phase == engine::PointerPhase::Up && e.id == swipeId_) {
            swipeId_ = -1;
            // Negative when the finger went left. From x 400 to 270 is -130, which passes the
            // default 120 and turns to the next page; a shorter drag does nothing.
            const float dx = e.position.x - swipeStartX_;
            if (dx <= -swipeDistance) Next();
            else if (dx >= swipeDistance) Pre();
        }
    }
}

void MapControllerUI::Next() {
    if (allowPressButton) StartRoutine(TurnCo(+1));
}

void MapControllerUI::Pre() {
    if (allowPressButton) StartRoutine(TurnCo(-1));
}

// Runs one page turn, with direction +1 or -1. The click sounds even when there is no page that
// way, and then the turn ends with the lock released and the page unchanged.
engine::Routine MapControllerUI::TurnCo(int direction) {
    allowPressButton = false;
    SoundManager::Click();
    const int target = currentPos + direction;
    if (target < 0 || target > pages() - 1) {
        allowPressButton = true;
        co_return;
    }
    currentPos = target;
    newPosX = PositionOf(target);
    blackOverlay(true, kFade);
    // Waits out the fade to black so that the jump of the strip is hidden; moving it earlier would
    // show the jump.
    co_await engine::WaitSeconds{kFade};
    moveStrip();
    blackOverlay(false, kFade);
    UpdateDots();
    allowPressButton = true;
}

// Takes a world number from 1, one page per world. Index and offset are held to the same range, so
// world 9 of 3 pages shows the last page.
void MapControllerUI::SetCurrentWorld(int world) {
    currentPos = std::clamp(world - 1, 0, pages() - 1);
    newPosX = PositionOf(world - 1);
    moveStrip();
    UpdateDots();
}

void MapControllerUI::UnlockAllLevels() {
    if (MainMenuHomeScene* home = MainMenuHomeScene::Instance.get(); home && home->isLoading()) return;
    // The sum stops at the int limit instead of overflowing when the button is used again and
    // again.
    GlobalValue::LevelHighest(engine::math::saturatingAdd(GlobalValue::LevelHighest(), 1000));
    // Loading the same scene again lets the level buttons read the new highest level in their
    // Start.
    engine::SceneManager::of(engine()).LoadScene(engine().activeScene().buildIndex());
    SoundManager::Click();
}

void MapControllerUI::moveStrip() {
    if (engine::Widget* strip = BlockLevel.get()) strip->anchoredPosition.x = newPosX;
}

void MapControllerUI::UpdateDots() {
    for (size_t i = 0; i < Dots.size(); ++i) {
        engine::Image* dot = Dots[i].get();
        if (!dot) continue;
        // An unset dot is skipped but keeps its place, so the later dots still match their pages.
        const bool current = static_cast<int>(i) == currentPos;
        dot->color = current ? kDotOn : kDotOff;
        if (auto* w = dot->GetComponent<engine::Widget>()) w->sizeDelta = current ? kDotOnSize : kDotOffSize;
    }
    if (engine::Button* next = btnNext.get()) next->interactable = currentPos < howManyBlocks - 1;
    if (engine::Button* pre = btnPre.get()) pre->interactable = currentPos > 0;
}

}  // namespace game
