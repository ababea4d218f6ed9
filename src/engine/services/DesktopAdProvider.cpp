/*
 * Plays the part of an ad service inside the game: loads that finish after a delay, banners, and
 * one full-screen overlay at a time. Requests from the adverts change the lists of loads and
 * banners or open the overlay, and update moves them on once per frame, reporting results back
 * through the advert concerned. Drawing runs apart from this, in a renderer callback that reads
 * the same state. Adverts belong to the caller and are held here by plain pointer, so forget has
 * to run before one is destroyed.
 */
#include "engine/services/DesktopAdProvider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/AssetChecks.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Palette.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteSheet.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/ScreenInsets.hpp"

namespace engine {
namespace {

// The reference size that all rectangles here are laid out in, with y growing downward from the
// top edge.
constexpr float kWidth = 1280, kHeight = 720;
constexpr int kDrawOrder = 1000;  // over the interface
const Color kBackdrop{0.08f, 0.06f, 0.11f, 1};
const Color kStrip{0.16f, 0.12f, 0.22f, 0.96f};
const Color kAccent{0.96f, 0.82f, 0.55f, 1};
const Color kDim{0.78f, 0.74f, 0.85f, 1};
const Color kButton{0.36f, 0.27f, 0.47f, 1};

// Center is neither at the top nor at the bottom, so such adverts are centred vertically and inset
// nothing.
bool atTop(AdPosition p) { return p == AdPosition::Top || p == AdPosition::TopLeft || p == AdPosition::TopRight; }
bool atBottom(AdPosition p) {
    return p == AdPosition::Bottom || p == AdPosition::BottomLeft || p == AdPosition::BottomRight;
}
bool isStrip(AdvertKind k) { return k == AdvertKind::SmartBanner || k == AdvertKind::AdaptiveBanner; }

// Rounds up, so 1.2 seconds left reads "2" and "0" appears only when no time remains.
std::string secondsText(float seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))); }

// Throws with the file and JSON path of the first fault.
void readHouseAdvert(std::string& line, std::optional<SpriteFrame>& art) {
    const std::string display = "Ads/HouseAdvert.json";
    const nlohmann::json document = readJsonFile(assetRoot() / display, display);
    std::string error;
    auto palette = Palette::shared(&error);
    if (!palette) throw std::runtime_error(error);
    if (!document.is_object() || !document.contains("art")) throw ContentError(display, "", "expected an object with \"art\"");
    if (!document.contains("line") || !document["line"].is_string())
        throw ContentError(display, "/line", "expected the advert's line of text");
    SpriteSheet sheet = SpriteSheet::parse(document["art"], "HouseAdvert", display, *palette);
    // Checked before front() is called below, which is undefined on an empty list.
    if (sheet.sequences().empty() || sheet.sequences().front().frames.empty())
        throw ContentError(display, "/art", "expected one picture");
    // The outputs are written after the checks, so a faulty file leaves the caller's line and art
    // as they were.
    art = sheet.sequences().front().frames.front();
    line = document["line"].get<std::string>();
}

DUSK_ASSET_CHECK("house advert", [](std::vector<std::string>& errors) {
    std::error_code ec;
    if (!std::filesystem::exists(assetRoot() / "Ads", ec)) return;  // an asset folder without adverts
    std::string line;
    std::optional<SpriteFrame> art;
    try {
        // Uses the same reader as the overlay, so the check reports the faults that would keep the
        // advert from being drawn.
        readHouseAdvert(line, art);
    } catch (const std::exception& e) {
        errors.push_back(e.what());
    }
});

}  // namespace

const char* toString(AdvertKind kind) {
    switch (kind) {
        case AdvertKind::Interstitial: return "interstitial";
        case AdvertKind::Rewarded: return "rewarded";
        case AdvertKind::SmartBanner: return "banner";
        case AdvertKind::MediumRectangle: return "mediumRectangle";
        case AdvertKind::AdaptiveBanner: return "adaptiveBanner";
    }
    // Reached only by a value outside the enumeration.
    return "advert";
}

DesktopAdProvider::DesktopAdProvider(Engine& engine, const ServicesConfig& config)
    : engine_(engine), config_(config), self_(std::make_shared<HostLink>(HostLink{this})) {}

DesktopAdProvider::~DesktopAdProvider() {
    // Adverts and the renderer's callback hold this link and may outlive the provider; the null
    // host tells them it is gone.
    self_->host = nullptr;
    // An open overlay has suspended the game, and nothing else would resume it once the provider
    // is gone.
    if (overlay_) engine_.setSuspended(false);
}

void DesktopAdProvider::initialize(std::function<void()> done) {
    // Posted, not called here, so the caller gets its answer through the queue even though there
    // is nothing to set up.
    if (done) Services::of(engine_).post(std::move(done));
}

std::unique_ptr<Advert> DesktopAdProvider::create(AdvertKind kind, const std::string&, AdPosition position,
                                                  AdvertCallbacks callbacks) {
    auto advert = std::make_unique<ProviderAdvert>(self_, engine_, kind, position, std::move(callbacks));
    // A banner is wanted from the start, so it appears once loaded without a call to show. The ad
    // unit plays no part.
    if (!advert->fullScreen()) banners_.push_back({advert.get()});
    return advert;
}

// The result comes from a later update and never from inside this call, even with a delay of zero.
void DesktopAdProvider::startLoad(ProviderAdvert& advert) { loads_.push_back({&advert, clock_ + config_.loadDelay}); }

void DesktopAdProvider::present(ProviderAdvert& advert) {
    if (!advert.fullScreen()) {
        for (Banner& b : banners_)
            if (b.advert == &advert) b.wanted = true;
        // Refreshed at once, so the interface makes room for the strip without waiting for the
        // next update.
        updateInsets(engine_);
        return;
    }
    // A refused advert is not used up and gets no callback, only the warning.
    if (overlay_ || !advert.isLoaded()) {
        Log::warning(std::string("ads: a ") + toString(advert.kind()) + " advert was shown " +
                     (overlay_ ? "while another is on screen" : "before it loaded") + "; nothing shows");
        return;
    }
    advert.consume();
    // The opening frame is noted so that runOverlay can leave out that frame's time, part of which
    // passed before the overlay was up.
    overlay_ = Overlay{&advert, 0, engine_.time.currentOrLastFrame()};
    advert.postOpening();
    engine_.setSuspended(true);
}

// The banner keeps its entry, so a later present can bring it back.
void DesktopAdProvider::conceal(ProviderAdvert& advert) {
    for (Banner& b : banners_)
        if (b.advert == &advert) b.wanted = false;
    updateInsets(engine_);
}

// Removes the advert's pointer from the banners, the loads and the overlay; one left behind would
// be followed by the next update or draw.
void DesktopAdProvider::forget(ProviderAdvert& advert) {
    std::erase_if(banners_, [&](const Banner& b) { return b.advert == &advert; });
    std::erase_if(loads_, [&](const Load& l) { return l.advert == &advert; });
    // Losing the advert on screen ends the overlay without a closed callback, but the game must
    // still be resumed.
    if (overlay_ && overlay_->advert == &advert) {
        overlay_.reset();
        engine_.setSuspended(false);
    }
    updateInsets(engine_);
}

// Drawing, insets and bannerVisible all ask here, so they agree on what is showing.
bool DesktopAdProvider::onScreen(const Banner& b) const {
    if (!b.wanted || !b.advert->isLoaded()) return false;
    return b.advert->kind() != AdvertKind::MediumRectangle || !controlsShown_;
}

bool DesktopAdProvider::bannerVisible(AdvertKind kind) const {
    return std::any_of(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.advert->kind() == kind && onScreen(b); });
}

std::optional<DesktopAdProvider::OverlayView> DesktopAdProvider::overlay() const {
    if (!overlay_) return std::nullopt;
    const bool rewarded = overlay_->advert->kind() == AdvertKind::Rewarded;
    // With a video of 5 seconds and 1.5 elapsed, 3.5 are left. An interstitial counts to its close
    // button instead.
    const float until = rewarded ? config_.videoLength : kInterstitialCloseAfter;
    return OverlayView{overlay_->advert->kind(), std::max(0.0f, until - overlay_->elapsed), overlay_->earned};
}

// A smart banner at the bottom starts at y = 720 - 64 = 656. The medium rectangle is centred at
// (490, 235) unless its position moves it to an edge: BottomRight gives (980, 470).
Rect DesktopAdProvider::bannerRect(AdvertKind kind, AdPosition position) {
    if (isStrip(kind)) {
        const float h = kind == AdvertKind::SmartBanner ? 64 : 72;
        const float y = atTop(position) ? 0 : atBottom(position) ? kHeight - h : (kHeight - h) / 2;
        return {0, y, kWidth, h};
    }
    const float w = 300, h = 250;
    float x = (kWidth - w) / 2, y = (kHeight - h) / 2;
    if (atTop(position)) y = 0;
    if (atBottom(position)) y = kHeight - h;
    if (position == AdPosition::TopLeft || position == AdPosition::BottomLeft) x = 0;
    if (position == AdPosition::TopRight || position == AdPosition::BottomRight) x = kWidth - w;
    return {x, y, w, h};
}

// Used for both drawing and hit testing. Both buttons end at x = 1256, 24 from the right edge.
Rect DesktopAdProvider::closeRect(AdvertKind kind) {
    return kind == AdvertKind::Rewarded ? Rect{1094, 24, 162, 64} : Rect{1184, 24, 72, 72};
}

void DesktopAdProvider::update(Engine& engine) {
    // Unscaled time, so slowing or stopping game time does not hold up a load.
    clock_ += engine.time.unscaledDeltaTime;
    for (size_t i = 0; i < loads_.size();) {
        if (loads_[i].due > clock_) {
            ++i;
            continue;
        }
        ProviderAdvert* advert = loads_[i].advert;
        // Taken off the list before the advert hears of it, as finishLoad may change the advert's
        // state. The index stays put because the next load slides into this place.
        loads_.erase(loads_.begin() + static_cast<long>(i));
        bool filled = config_.fill == ServicesConfig::Fill::Always;
        // The turns are shared by all adverts of this provider: the first finished load is filled,
        // the second is not, the third is.
        if (config_.fill == ServicesConfig::Fill::Alternate) {
            filled = nextFills_;
            nextFills_ = !nextFills_;
        }
        advert->finishLoad(filled);
    }
    if (overlay_) runOverlay(engine);
    const bool controls = ScreenInsets::of(engine).controlsShown;
    if (controls != controlsShown_) controlsShown_ = controls;
    updateInsets(engine);
    attachDrawing(engine);
}

void DesktopAdProvider::runOverlay(Engine& engine) {
    Overlay& o = *overlay_;
    // Elapsed time starts with the frame after the opening one.
    if (engine.time.frameCount != o.openedFrame) o.elapsed += engine.time.unscaledDeltaTime;
    const bool rewarded = o.advert->kind() == AdvertKind::Rewarded;
    // The small slack keeps rounding in the summed frame times from delaying the reward by a
    // frame; the earned flag makes it come once.
    if (rewarded && !o.earned && o.elapsed + 1e-4f >= config_.videoLength) {
        o.earned = true;
        o.advert->postEarned({"coins", 1});
    }
    // Rewarded: Close works at once; interstitial: after its countdown.
    const bool closable = rewarded || o.elapsed + 1e-4f >= kInterstitialCloseAfter;
    bool closing = false;
    // Until the overlay can be closed, input is not looked at, so an early tap or back press has
    // no effect.
    if (closable) {
        const Input& input = Input::of(engine);
        closing = input.backDown();
        const Rect button = closeRect(o.advert->kind());
        for (const PointerEvent& e : input.pointerEvents())
            if (e.phase == PointerPhase::Up && button.contains(e.position)) closing = true;
        switch (config_.autoClose) {
            case ServicesConfig::Auto::Off: break;
            // Complete closes an interstitial as soon as its countdown ends, but a rewarded video
            // only after the reward. Skip does not wait for the reward.
            case ServicesConfig::Auto::Complete: closing = closing || !rewarded || o.earned; break;
            case ServicesConfig::Auto::Skip: closing = true; break;
        }
    }
    // Comes after the reward is posted, so when both fall in one frame, earned still precedes
    // closed.
    if (closing) close(engine);
}

void DesktopAdProvider::close(Engine& engine) {
    // Copied out first, because the reset destroys the overlay that holds the pointer.
    ProviderAdvert* advert = overlay_->advert;
    overlay_.reset();
    advert->postClosed();
    engine.setSuspended(false);
}

// Works the insets out afresh from the strips on screen, so they return to zero when the last one
// goes. Strips at the same edge overlap, so the tallest counts: 64 and 72 at the top give 72, not
// 136.
void DesktopAdProvider::updateInsets(Engine& engine) {
    float top = 0, bottom = 0;
    for (const Banner& b : banners_) {
        if (!isStrip(b.advert->kind()) || !onScreen(b)) continue;
        const Rect r = bannerRect(b.advert->kind(), b.advert->position());
        if (atTop(b.advert->position())) top = std::max(top, r.height);
        if (atBottom(b.advert->position())) bottom = std::max(bottom, r.height);
    }
    ScreenInsets& insets = ScreenInsets::of(engine);
    insets.top = top;
    insets.bottom = bottom;
}

void DesktopAdProvider::attachDrawing(Engine& engine) {
    // Tried on each update until a renderer exists; after that the stored id stops a second
    // registration.
    if (drawing_) return;
    Renderer* renderer = Renderer::of(engine);
    if (!renderer) return;
    // The renderer keeps the callback, so it holds a weak link and draws nothing once the provider
    // is gone.
    std::weak_ptr<HostLink> link = self_;
    drawing_ = renderer->addOverlay(
        [link](SDL_Renderer* sdl) {
            if (auto l = link.lock(); l && l->host) static_cast<DesktopAdProvider*>(l->host)->draw(sdl);
        },
        kDrawOrder);
}

void DesktopAdProvider::draw(SDL_Renderer* sdl) {
    // Read on the first draw, so a run that draws nothing never opens the file.
    loadArt();
    for (const Banner& b : banners_) {
        if (!onScreen(b)) continue;
        const Rect r = bannerRect(b.advert->kind(), b.advert->position());
        OverlayPainter::fill(sdl, r, kStrip);
        OverlayPainter::fill(sdl, {r.x, r.y, r.width, 2}, kAccent);
        painter_.text(sdl, "AD  " + line_, r, 22, kDim);
    }
    // Painted last, and its opaque backdrop hides any banners beneath.
    if (overlay_) drawOverlay(sdl, *overlay_);
}

void DesktopAdProvider::drawOverlay(SDL_Renderer* sdl, const Overlay& o) {
    OverlayPainter::fill(sdl, {0, 0, kWidth, kHeight}, kBackdrop);
    if (art_) OverlayPainter::art(sdl, *art_, {340, 120, 600, 330});
    painter_.text(sdl, line_, {0, 480, kWidth, 60}, 34, kAccent);
    painter_.text(sdl, "ADVERT", {24, 24, 160, 48}, 20, kDim);
    // Has a value, since draw comes here only while an overlay is open.
    const OverlayView view = *overlay();
    const Rect button = closeRect(o.advert->kind());
    if (o.advert->kind() == AdvertKind::Rewarded) {
        painter_.text(sdl, o.earned ? "Reward earned" : "Reward in " + secondsText(view.secondsLeft) + " s",
                      {0, 560, kWidth, 50}, 28, kDim);
        OverlayPainter::fill(sdl, button, kButton);
        painter_.text(sdl, "Close", button, 26, kAccent);
    } else if (view.secondsLeft > 0) {
        painter_.text(sdl, secondsText(view.secondsLeft), button, 30, kDim);
    } else {
        OverlayPainter::fill(sdl, button, kButton);
        painter_.text(sdl, "X", button, 40, kAccent);
    }
}

void DesktopAdProvider::loadArt() {
    if (artLoaded_) return;
    // Set before reading, so a faulty file is logged once and not on each frame. The default line
    // then stays, without a picture.
    artLoaded_ = true;
    try {
        readHouseAdvert(line_, art_);
    } catch (const std::exception& e) {
        Log::error(std::string("the house advert cannot be drawn: ") + e.what());
    }
}

}  // namespace engine
