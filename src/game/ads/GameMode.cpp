/*
 * Keeps one settings object alive across scenes, draws a frame-time and screen-size read-out, and
 * pays the rate button's reward. Awake settles which instance stays, Start reports settings this
 * build does not follow and builds the read-out, and Update refreshes its texts every frame.
 * OpenStoreLink works apart from these, sharing its paid flag and coin total with the rest of the
 * game through GlobalValue.
 */
#include "game/ads/GameMode.hpp"

#include <cstdio>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/Widget.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(GameMode);

namespace {

constexpr int kReadOutOrder = 900;  // over every screen's interface

engine::Text& label(engine::SceneObject& root, const char* name, engine::Rect rect, int size) {
    engine::SceneObject& o = root.engine().createObject(name, &root);
    auto* w = o.AddComponent<engine::Widget>();
    // Top-left corner of the screen, measured down from the top.
    w->anchorMin = w->anchorMax = w->pivot = {0, 1};
    // rect.y counts downwards while the widget's y axis points up, hence the minus sign: a y of 20
    // is placed at -20.
    w->anchoredPosition = {rect.x, -rect.y};
    w->sizeDelta = {rect.width, rect.height};
    auto* text = o.AddComponent<engine::Text>();
    text->fontSize = size;
    text->alignment = engine::TextAlignment::UpperLeft;
    text->color = engine::Color::white();
    return *text;
}

}  // namespace

void GameMode::Describe(engine::TypeBuilder& b) {
    b.field("showInfor", &GameMode::showInfor)
        .field("setFPS", &GameMode::setFPS)
        .field("setScreenResolution", &GameMode::setScreenResolution)
        .field("screenResolution", &GameMode::screenResolution)
        .field("rateRewarded", &GameMode::rateRewarded)
        .field("showPassLevelButton", &GameMode::showPassLevelButton)
        .op("OpenStoreLink", &GameMode::OpenStoreLink)
        .op("OpenFacebook", &GameMode::OpenFacebook)
        .op("OpenGooglePlayLink", &GameMode::OpenGooglePlayLink);
}

void GameMode::Awake() {
    if (Instance && Instance.get() != this) {
        // Destroys the whole object, with every other component on it, and returns before Instance
        // is touched.
        engine().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    engine().DontDestroyOnLoad(sceneObject());
}

void GameMode::OnDestroy() {
    // A duplicate is destroyed too, and without this test it would clear the handle to the
    // instance that stays.
    if (Instance.get() == this) Instance = nullptr;
}

void GameMode::Start() {
    // The desktop runner draws 1280x720 at 60 frames a second, scaled to its window; other
    // requests are reported rather than forced on a desktop player.
    if (setFPS != 60) engine::Log::warning("GameMode: this build runs at 60 frames a second, not " + std::to_string(setFPS));
    if (setScreenResolution && (screenResolution.x != engine::Renderer::kWidth || screenResolution.y != engine::Renderer::kHeight))
        engine::Log::warning("GameMode: the picture is drawn at 1280x720 and scaled to the window");
    // Without the read-out both text handles stay empty, and Update skips them.
    if (!showInfor) return;
    engine::SceneObject& root = engine().createObject("GameMode Info", &sceneObject());
    root.AddComponent<engine::UiRoot>()->sortingOrder = kReadOutOrder;
    auto* full = root.AddComponent<engine::Widget>();
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    // Integer division gives a whole font size: a height of 720 gives 14.
    const float h = static_cast<float>(engine::Renderer::kHeight / 50);
    frameText_ = &label(root, "FrameTime", {0, 0, static_cast<float>(engine::Renderer::kWidth), h}, static_cast<int>(h));
    resolutionText_ = &label(root, "Resolution", {250, 0, static_cast<float>(engine::Renderer::kWidth), h}, static_cast<int>(h));
}

void GameMode::Update() {
    // A running average that moves a tenth of the way to each new frame time, so the figures stay
    // readable: from 0.020, a frame of 0.030 gives 0.021. It starts at 0 and therefore climbs over
    // the first frames. Unscaled time keeps the figure independent of the game's time scale.
    deltaTime += (engine().time.unscaledDeltaTime - deltaTime) * 0.1f;
    if (engine::Text* t = frameText_.get()) {
        char line[64];
        // The test avoids a division by zero while the average is still 0.
        std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, deltaTime > 0 ? 1.0f / deltaTime : 0.0f);
        t->text = line;
    }
    if (engine::Text* t = resolutionText_.get()) {
        const engine::Vec2 screen = engine::PointerEvents::of(engine()).screenSize();
        t->text = std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    }
}

void GameMode::OpenStoreLink() {
    if (AdsControl* ads = need(AdsControl::Instance, "AdsControl")) ads->RateMyGame();
    // The store page has been opened by now, so later presses still open it but end here without
    // coins.
    if (GlobalValue::isOpenRateButton()) return;
    // Saturating addition holds a very large total at the limit instead of letting it overflow.
    // The flag is set below, once the coins are added.
    GlobalValue::SavedCoins(engine::math::saturatingAdd(GlobalValue::SavedCoins(), rateRewarded));
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->soundPurchased);
    GlobalValue::isOpenRateButton(true);
}

}  // namespace game
