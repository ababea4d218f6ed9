/*
 * Shows a picture and words in one shared panel and freezes scaled time while it is open. Callers
 * reach it through Instance; Open sets the time scale to 0 and Close sets it back to 1, so each
 * Open needs a Close for play to go on.
 */
#include "game/ui/Tutorial.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(Tutorial);

void Tutorial::Describe(engine::TypeBuilder& b) {
    b.field("ImageTut", &Tutorial::ImageTut)
        .field("TextTut", &Tutorial::TextTut)
        .field("Panel", &Tutorial::Panel)
        .field("sound", &Tutorial::sound)
        .op("Close", &Tutorial::Close);
}

void Tutorial::Awake() { Instance = this; }

void Tutorial::Start() {
    // Room for a sign's words before play, so opening one allocates nothing.
    constexpr size_t kMessageLength = 256;
    if (engine::Text* text = TextTut.get()) text->text.reserve(kMessageLength);
    if (engine::SceneObject* p = Panel.get()) p->SetActive(false);
}

void Tutorial::Open(const engine::SpriteRef& sprite, const std::string& message) {
    // Clears only the horizontal speed, so the character does not slide on after the panel closes;
    // vertical speed is kept.
    if (const GameManager* game = GameManager::Instance.get())
        if (Player* player = game->Player()) player->velocity.x = 0;
    SoundManager::PlaySfx(sound);
    if (engine::Image* image = ImageTut.get()) image->sprite = sprite;
    // An omitted message arrives as an empty string and clears the previous sign's words.
    if (engine::Text* text = TextTut.get()) text->text = message;
    if (engine::SceneObject* p = Panel.get()) p->SetActive(true);
    engine().time.timeScale = 0;
}

void Tutorial::Close() {
    if (engine::SceneObject* p = Panel.get()) p->SetActive(false);
    engine().time.timeScale = 1;
}

}  // namespace game
