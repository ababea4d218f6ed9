/*
 * Plays the end-of-level panel as one timed sequence. Awake hides the buttons, and Start launches
 * RevealCo, which picks the boss or the scroll layout, shows the collected scrolls one after
 * another with their sounds and finishes in ShowButtons. Both branches must end there, since
 * nothing else here brings the buttons back.
 */
#include "game/ui/Menu_Gamefinish.hpp"

#include "engine/content/Resources.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelManager.hpp"
#include "game/core/LevelMapType.hpp"

namespace game {

DUSK_COMPONENT(Menu_Gamefinish);

namespace {

constexpr float kFirstPause = 0.5f;
constexpr float kBossPause = 2;
constexpr float kScrollPause = 1;

void show(const Menu_Gamefinish::Panel& panel, bool shown) {
    if (engine::SceneObject* p = panel.get()) p->SetActive(shown);
}

}  // namespace

void Menu_Gamefinish::Describe(engine::TypeBuilder& b) {
    b.field("Buttons", &Menu_Gamefinish::Buttons)
        .field("Next", &Menu_Gamefinish::Next)
        .field("ScrollHolder", &Menu_Gamefinish::ScrollHolder)
        .field("BossHolder", &Menu_Gamefinish::BossHolder)
        .field("scroll1", &Menu_Gamefinish::scroll1)
        .field("scroll2", &Menu_Gamefinish::scroll2)
        .field("scroll3", &Menu_Gamefinish::scroll3)
        .field("soundScroll1", &Menu_Gamefinish::soundScroll1)
        .field("soundScroll2", &Menu_Gamefinish::soundScroll2)
        .field("soundScroll3", &Menu_Gamefinish::soundScroll3)
        .field("attemptTxt", &Menu_Gamefinish::attemptTxt);
}

void Menu_Gamefinish::Awake() { show(Buttons, false); }

void Menu_Gamefinish::Start() { StartRoutine(RevealCo()); }

engine::Routine Menu_Gamefinish::RevealCo() {
    if (engine::Text* text = attemptTxt.get()) text->text = "Attempt: " + std::to_string(GlobalValue::Attempt());
    const LevelMapType* level = LevelMapType::Instance.get();
    // Without a level map the scroll layout is used.
    const bool boss = level && level->levelType == LevelMapType::LEVELTYPE::BossFight;
    show(ScrollHolder, !boss);
    show(BossHolder, boss);
    // The buttons wait for the reveal, so a tap cannot leave before the scrolls are shown.
    const Panel* scrolls[] = {&scroll1, &scroll2, &scroll3};
    const engine::AudioClipRef* sounds[] = {&soundScroll1, &soundScroll2, &soundScroll3};
    for (const Panel* scroll : scrolls) show(*scroll, false);
    co_await engine::WaitSeconds{kFirstPause};
    // A boss level shows its buttons after 0.5 + 2 = 2.5 seconds and skips the scrolls.
    if (boss) {
        co_await engine::WaitSeconds{kBossPause};
        ShowButtons();
        co_return;
    }
    for (int i = 0; i < 3; ++i) {
        // Scrolls are numbered from 1 and the arrays from 0. A scroll not collected takes no time:
        // with scrolls 1 and 3 the buttons come after 0.5 + 1 + 1 = 2.5 seconds.
        if (!GlobalValue::IsScrollLevelAte(i + 1)) continue;
        show(*scrolls[i], true);
        SoundManager::PlaySfx(*sounds[i]);
        co_await engine::WaitSeconds{kScrollPause};
    }
    ShowButtons();
}

void Menu_Gamefinish::ShowButtons() {
    show(Buttons, true);
    // Next appears only if a map for the following level can be found: after level 10, that of
    // level 11. The saturating sum avoids overflow at the largest int.
    show(Next, engine::Resources::resolve(LevelManager::LevelMapPath(engine::math::saturatingAdd(GlobalValue::levelPlaying, 1))).has_value());
}

}  // namespace game
