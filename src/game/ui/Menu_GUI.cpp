/*
 * Polls the game's values each frame and writes them to the text fields. Update sends each value
 * through show, which compares it with a Shown record and formats the text only on a change. The
 * scroll icons work by events instead: ScrollCollectAnim sets a flag and fires a trigger, and
 * OnEnable fires the triggers again from those flags.
 */
#include "game/ui/Menu_GUI.hpp"

#include <cstdio>

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelMapType.hpp"

namespace game {

DUSK_COMPONENT(Menu_GUI);

namespace {

const engine::Color kDartsFull{0.847f, 0.263f, 0.227f, 1};  // the palette's red

// Pads to seven digits, so 1250 becomes "0001250"; larger values simply grow longer. The unused
// second parameter gives the formatters one signature, as show takes them by pointer.
std::string points(int value, int) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%07d", value);
    return buffer;
}
std::string plain(int value, int) { return std::to_string(value); }
std::string ofLimit(int value, int limit) { return std::to_string(value) + "/" + std::to_string(limit); }

}  // namespace

// The Shown records start invalid in the copy, so its first Update writes the texts afresh. The
// collected flags and firstPlay also return to their defaults.
Menu_GUI::Menu_GUI(const Menu_GUI& other)
    : engine::Component(other),
      scoreText(other.scoreText),
      bulletText(other.bulletText),
      coinText(other.coinText),
      liveTxt(other.liveTxt),
      scrollGroup(other.scrollGroup),
      scroll1Anim(other.scroll1Anim),
      scroll2Anim(other.scroll2Anim),
      scroll3Anim(other.scroll3Anim) {}

void Menu_GUI::Describe(engine::TypeBuilder& b) {
    b.field("scoreText", &Menu_GUI::scoreText)
        .field("bulletText", &Menu_GUI::bulletText)
        .field("coinText", &Menu_GUI::coinText)
        .field("liveTxt", &Menu_GUI::liveTxt)
        .field("scrollGroup", &Menu_GUI::scrollGroup)
        .field("scroll1Anim", &Menu_GUI::scroll1Anim)
        .field("scroll2Anim", &Menu_GUI::scroll2Anim)
        .field("scroll3Anim", &Menu_GUI::scroll3Anim);
}

void Menu_GUI::Awake() { Instance = this; }

void Menu_GUI::Start() {
    if (const DefaultValue* defaults = DefaultValue::Instance.get())
        if (engine::Text* darts = bulletText.get()) darts->setEnabled(!defaults->defaultBulletMax);
    const LevelMapType* level = LevelMapType::Instance.get();
    if (level && level->levelType == LevelMapType::LEVELTYPE::BossFight)
        if (engine::SceneObject* group = scrollGroup.get()) group->SetActive(false);
    firstPlay = false;
}

void Menu_GUI::OnEnable() {
    // Holds until Start has run once, so the icons are restored only on a later enabling.
    if (firstPlay) return;
    // Back after a pause or a scripted scene: the icons keep their collected look.
    const std::pair<bool, engine::Animator*> icons[] = {
        {isScroll1Collected, scroll1Anim.get()}, {isScroll2Colltected, scroll2Anim.get()}, {isScroll3Collected, scroll3Anim.get()}};
    for (auto [collected, anim] : icons)
        if (collected && anim) anim->SetTrigger("isCollected");
}

void Menu_GUI::show(engine::Text* text, Shown& shown, int value, int limit, std::string (*format)(int, int)) {
    // Without `valid`, a first value of 0 with limit 0 would match the empty record and never be
    // written. The limit is compared too, so 5/10 turning into 5/15 is rewritten.
    if (!text || (shown.valid && shown.value == value && shown.limit == limit)) return;
    shown = {value, limit, true};
    text->text = format(value, limit);
}

void Menu_GUI::Update() {
    const GameManager* game = GameManager::Instance.get();
    show(scoreText.get(), score_, game ? game->Point() : 0, 0, points);
    show(coinText.get(), coins_, GlobalValue::SavedCoins(), 0, plain);
    const int darts = GlobalValue::Bullets(), limit = GlobalValue::getDartLimited();
    if (engine::Text* text = bulletText.get()) {
        show(text, darts_, darts, limit, ofLimit);
        // Set outside the cached path, so the colour is assigned each frame even when the text
        // stays.
        text->color = darts == limit ? kDartsFull : engine::Color::white();
    }
    show(liveTxt.get(), lives_, GlobalValue::SaveLives(), 0, plain);
}

// The flag is set even if the icon has no animator, and an ID outside 1 to 3 changes nothing.
void Menu_GUI::ScrollCollectAnim(int ID, bool noAnimation) {
    engine::Animator* anim = nullptr;
    switch (ID) {
        case 1: anim = scroll1Anim.get(), isScroll1Collected = true; break;
        case 2: anim = scroll2Anim.get(), isScroll2Colltected = true; break;
        case 3: anim = scroll3Anim.get(), isScroll3Collected = true; break;
        default: return;
    }
    if (anim) anim->SetTrigger(noAnimation ? "isCollected" : "collect");
}

}  // namespace game
