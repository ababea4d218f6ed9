// The desktop adverts: the callback queue's timing, fill and auto-close settings, the suspended
// game under an overlay, and banner strips that keep the interface clear of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeBuilder.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/services/DesktopAdProvider.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/ScreenInsets.hpp"
#include "engine/ui/UiRoot.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

using Fill = ServicesConfig::Fill;
using Auto = ServicesConfig::Auto;

// Drives desktop adverts frame by frame and records their callbacks as strings, so one comparison
// checks both their order and their number. use() has to run before advert(), which reaches the
// installed provider through Services. From there an advert goes through load(), a wait for the
// load delay, show() and the frames of its overlay. Callbacks are queued and arrive on a later
// game frame, which is why many checks run one more frame after a change. The frame counts assume
// 60 frames a second.
class DesktopAdProviderTest : public testsupport::EngineTest {
protected:
    DesktopAdProvider& use(ServicesConfig config) {
        auto provider = std::make_unique<DesktopAdProvider>(engine, config);
        // Taken before the move empties the pointer. The reference stays valid as long as the
        // installed provider does.
        DesktopAdProvider& ref = *provider;
        Services::of(engine).install(std::move(provider));
        return ref;
    }
    // An advert of `kind` whose callbacks write to `events`.
    std::unique_ptr<Advert> advert(AdvertKind kind, AdPosition position = AdPosition::Bottom) {
        AdvertCallbacks c;
        c.loaded = [this] { events.push_back("loaded"); };
        c.failedToLoad = [this](const std::string&) { events.push_back("failed"); };
        c.opening = [this] { events.push_back("opening"); };
        c.earned = [this](const AdReward&) { events.push_back("earned"); };
        c.closed = [this] { events.push_back("closed"); };
        return Services::of(engine).ads().create(kind, "unit", position, std::move(c));
    }
    // Sets fill and auto close for the test and leaves the load delay and video length at their
    // defaults, on which the frame counts below depend.
    ServicesConfig config(Fill fill, Auto autoClose) {
        ServicesConfig c = ServicesConfig::defaults(true);
        c.fill = fill;
        c.autoClose = autoClose;
        return c;
    }
    // Shared by the callbacks of each advert made through advert(), so a test clears it before it
    // checks a second advert.
    std::vector<std::string> events;
};

TEST_F(DesktopAdProviderTest, CallbacksWaitForTheNextFrameAndComeInOrder) {
    DesktopAdProvider& ads = use(config(Fill::Always, Auto::Complete));
    auto video = advert(AdvertKind::Rewarded);
    video->load();
    video->load();  // merges with the load in flight
    EXPECT_TRUE(events.empty());
    // 89 frames are 1.48 s, just short of the delay. Two more make 1.52 s: one ends the load and
    // the next delivers its callback.
    frames(89);  // 1.5 s of loading
    EXPECT_TRUE(events.empty());
    frames(2);
    ASSERT_EQ(events, std::vector<std::string>{"loaded"}) << "one load, one callback";
    events.clear();

    video->show();
    EXPECT_TRUE(events.empty()) << "nothing runs inside show";
    ASSERT_TRUE(ads.overlay());
    EXPECT_EQ(ads.overlay()->kind, AdvertKind::Rewarded);
    int frame = 0;
    // The bound of 600 frames makes an overlay that stays open fail the test instead of hanging
    // it.
    while (ads.overlay() && frame < 600) {
        frames(1);
        ++frame;
        EXPECT_TRUE(events.empty()) << "callbacks wait for the game frame after the overlay";
    }
    EXPECT_NEAR(frame, 300, 2) << "the video runs its 5 s";
    // The first game frame after the overlay delivers all three callbacks together, even opening,
    // which had to wait while the game was suspended.
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "earned", "closed"}));
    EXPECT_FALSE(video->isLoaded()) << "a shown video is used up";
}

// The loaded callback calls show() while callbacks are being delivered. What that show() queues
// has to wait for a later game frame and must not be lost or run in the same pass.
TEST_F(DesktopAdProviderTest, ACallbackThatShowsAgainQueuesItsOwnCallbacks) {
    use(config(Fill::Always, Auto::Skip));
    // Declared before the callbacks because loaded captures it by reference. It is filled in by
    // create() below, well before loaded can run.
    std::unique_ptr<Advert> ad;
    AdvertCallbacks c;
    c.loaded = [&] {
        events.push_back("loaded");
        ad->show();
    };
    c.opening = [&] { events.push_back("opening"); };
    c.closed = [&] { events.push_back("closed"); };
    ad = Services::of(engine).ads().create(AdvertKind::Interstitial, "unit", AdPosition::Bottom, c);
    ad->load();
    // The load ends near frame 90 and loaded runs on the next one, so at frame 95 the overlay is
    // up and opening is still held back.
    frames(95);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    // 200 frames are 3.3 s, enough for Auto::Skip to close the interstitial and for the two
    // waiting callbacks to arrive.
    frames(200);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(DesktopAdProviderTest, FillAndAutoCloseTable) {
    struct Row {
        Fill fill;
        Auto autoClose;
        std::vector<std::string> first, second;  // callbacks of two load-and-show rounds
    };
    const std::vector<std::string> watched{"loaded", "opening", "earned", "closed"};
    const std::vector<std::string> skipped{"loaded", "opening", "closed"};
    const std::vector<std::string> unfilled{"failed"};
    const std::vector<Row> rows{
        {Fill::Always, Auto::Complete, watched, watched},
        {Fill::Always, Auto::Skip, skipped, skipped},
        {Fill::Never, Auto::Complete, unfilled, unfilled},
        {Fill::Alternate, Auto::Complete, watched, unfilled},
        {Fill::Alternate, Auto::Skip, skipped, unfilled},
    };
    for (const Row& row : rows) {
        // A new engine and provider for each row, since Alternate remembers its turn: the first
        // load is filled and the second fails. The advert itself is made anew in each round, so
        // that turn has to be kept outside it.
        Engine fresh;
        Services::of(fresh).install(std::make_unique<DesktopAdProvider>(fresh, config(row.fill, row.autoClose)));
        for (const auto* expected : {&row.first, &row.second}) {
            std::vector<std::string> got;
            AdvertCallbacks c;
            c.loaded = [&] { got.push_back("loaded"); };
            c.failedToLoad = [&](const std::string&) { got.push_back("failed"); };
            c.opening = [&] { got.push_back("opening"); };
            c.earned = [&](const AdReward&) { got.push_back("earned"); };
            c.closed = [&] { got.push_back("closed"); };
            // Declared after got, so it is destroyed first and its callbacks go before the vector
            // they write to.
            auto video = Services::of(fresh).ads().create(AdvertKind::Rewarded, "unit", AdPosition::Bottom, c);
            video->load();
            for (int i = 0; i < 100; ++i) fresh.frame(1.0f / 60);
            // Also called after a failed load. The unfilled rows expect nothing beyond "failed",
            // so show() must then queue no callback and leave the game running.
            video->show();
            // 400 frames are 6.7 s, which outlasts the 5 s video and the frame that delivers its
            // callbacks.
            for (int i = 0; i < 400; ++i) fresh.frame(1.0f / 60);
            EXPECT_EQ(got, *expected) << "fill " << static_cast<int>(row.fill) << ", auto "
                                      << static_cast<int>(row.autoClose);
            EXPECT_FALSE(fresh.suspended());
        }
    }
}

TEST_F(DesktopAdProviderTest, AnOverlayWaitsForItsCloseButtonWhenNothingClosesItByItself) {
    DesktopAdProvider& ads = use(config(Fill::Always, Auto::Off));
    auto interstitial = advert(AdvertKind::Interstitial);
    interstitial->load();
    frames(100);
    interstitial->show();
    Input& input = Input::of(engine);
    input.queueKey(Key::Escape, true);
    input.queueKey(Key::Escape, false);
    // One second in, the Escape press has been taken and ignored.
    frames(60);
    ASSERT_TRUE(ads.overlay()) << "Escape does nothing before 2 s";
    EXPECT_GT(ads.overlay()->secondsLeft, 0);
    // Now 130 frames, about 2.2 s, have passed, so the countdown is at zero. The overlay is still
    // there, which also shows that the early Escape was not saved up for this moment.
    frames(70);
    ASSERT_TRUE(ads.overlay()) << "without auto close it stays";
    EXPECT_EQ(ads.overlay()->secondsLeft, 0);
    const Rect button = DesktopAdProvider::closeRect(AdvertKind::Interstitial);
    const Vec2 centre{button.x + button.width / 2, button.y + button.height / 2};
    // Press and release are queued together, and the single frame below has to handle both as one
    // click.
    input.queuePointer(PointerPhase::Down, PointerDevice::mouse(), centre);
    input.queuePointer(PointerPhase::Up, PointerDevice::mouse(), centre);
    frames(1);
    EXPECT_FALSE(ads.overlay()) << "the close button closes it";

    // The overlay closed during the previous frame, but its callbacks need this further game
    // frame.
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    // Rewarded: Close at once, and an early close earns nothing.
    events.clear();
    auto video = advert(AdvertKind::Rewarded);
    video->load();
    frames(100);
    video->show();
    // Half a second in, an interstitial would still ignore Escape, but a rewarded video accepts
    // it.
    frames(30);
    input.queueKey(Key::Escape, true);
    input.queueKey(Key::Escape, false);
    // One frame for Escape to close the overlay and one for the callbacks. The list has no
    // "earned", because the video did not run to its end.
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

// Counts what a suspended game must not do.
class AdSuspensionTicker : public Component {
public:
    // Binds the name "Ping" to the method, which lets InvokeRepeating call it by that name.
    static void Describe(TypeBuilder& b) { b.op("Ping", &AdSuspensionTicker::Ping); }
    int updates = 0, fixed = 0, routineSteps = 0, invoked = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
    void Ping() { ++invoked; }
    // Endless on purpose: each co_await gives control back until the next game frame, so the
    // counter grows by one each time the routine is resumed.
    Routine Count() {
        for (;;) {
            ++routineSteps;
            co_await NextFrame{};
        }
    }
};
DUSK_COMPONENT(AdSuspensionTicker);

TEST_F(DesktopAdProviderTest, AnOverlaySuspendsTheGame) {
    DesktopAdProvider& ads = use(config(Fill::Always, Auto::Complete));
    auto& ticker = *object("ticker").AddComponent<AdSuspensionTicker>();
    ticker.StartRoutine(ticker.Count());
    ticker.InvokeRepeating("Ping", 0, 0.1f);
    AudioSystem& audio = AudioSystem::of(engine);
    // The samples are all zero, since the test looks at the playback position and not at the
    // sound.
    auto clip = std::make_shared<const AudioClip>("hum", std::vector<int16_t>(AudioClip::kSampleRate * 2 * 60, 0));
    const uint32_t voice = audio.play(clip, 1, true);
    auto video = advert(AdvertKind::Rewarded);
    video->load();
    frames(100);
    video->show();
    frames(1);  // the frame that shows the overlay ends normally; this one is suspended
    // The baseline is taken once the game is already suspended, so the comparisons below can
    // demand exact equality, even for the times.
    const int updates = ticker.updates, fixed = ticker.fixed, steps = ticker.routineSteps, invoked = ticker.invoked;
    const double time = engine.time.time;
    const float heard = audio.position(voice);
    const int frameCount = engine.time.frameCount;
    // Two seconds, well inside the 5 s video, so the overlay must still be up.
    frames(120);
    ASSERT_TRUE(ads.overlay());
    EXPECT_TRUE(engine.suspended());
    EXPECT_EQ(ticker.updates, updates);
    EXPECT_EQ(ticker.fixed, fixed);
    EXPECT_EQ(ticker.routineSteps, steps);
    EXPECT_EQ(ticker.invoked, invoked);
    EXPECT_EQ(engine.time.time, time) << "game time stands";
    EXPECT_EQ(audio.position(voice), heard) << "audio holds still";
    EXPECT_TRUE(audio.suspended());
    EXPECT_EQ(engine.time.frameCount, frameCount + 120) << "frames still count";
    // That makes 321 frames since show(), more than the 300 of the video, so the overlay has
    // closed and the game runs again.
    frames(200);
    ASSERT_FALSE(ads.overlay());
    EXPECT_FALSE(audio.suspended());
    const double before = engine.time.time;
    frames(1);
    // If the suspended seconds were made up for afterwards, this step would come out as about 5 s
    // instead of 0.017 s.
    EXPECT_NEAR(engine.time.time - before, 1.0f / 60, 1e-5f) << "the first game frame has a normal frame time";
    EXPECT_GT(ticker.updates, updates);
    EXPECT_GT(ticker.routineSteps, steps);
}

TEST_F(DesktopAdProviderTest, ShownStripsInsetEveryInterfaceRoot) {
    DesktopAdProvider& ads = use(config(Fill::Always, Auto::Complete));
    auto& root = *object("Canvas").AddComponent<UiRoot>();
    // Measured before a banner is loaded, as the height without insets.
    const float fullHeight = root.frameFor({1280, 720}).rect.height;
    auto bottom = advert(AdvertKind::AdaptiveBanner, AdPosition::Bottom);
    auto top = advert(AdvertKind::SmartBanner, AdPosition::TopLeft);
    auto large = advert(AdvertKind::MediumRectangle, AdPosition::Center);
    // Banners appear as soon as they have loaded, without a call to show().
    for (auto* b : {bottom.get(), top.get(), large.get()}) b->load();
    frames(100);
    EXPECT_TRUE(ads.bannerVisible(AdvertKind::AdaptiveBanner));
    EXPECT_TRUE(ads.bannerVisible(AdvertKind::SmartBanner));
    const Rect bottomStrip = DesktopAdProvider::bannerRect(AdvertKind::AdaptiveBanner, AdPosition::Bottom);
    const Rect topStrip = DesktopAdProvider::bannerRect(AdvertKind::SmartBanner, AdPosition::TopLeft);
    const WidgetFrame frame = root.frameFor({1280, 720});
    const Rect screen = frame.screenRect();
    // The medium rectangle in the centre is visible too, yet the root loses just the heights of
    // the two edge strips.
    EXPECT_NEAR(screen.y, topStrip.height, 0.01f) << "the root starts under the top strip";
    EXPECT_NEAR(screen.y + screen.height, 720 - bottomStrip.height, 0.01f) << "and ends above the bottom one";
    EXPECT_LT(frame.rect.height, fullHeight);

    bottom->hide();
    top->hide();
    frames(1);
    // The full 720 comes back although the medium rectangle is still on screen, so a centred
    // banner takes no room from the interface.
    EXPECT_NEAR(root.frameFor({1280, 720}).screenRect().height, 720, 0.01f) << "hidden strips give the room back";

    EXPECT_TRUE(ads.bannerVisible(AdvertKind::MediumRectangle));
    ScreenInsets::of(engine).controlsShown = true;
    // The provider acts on the changed flag during a frame, so one has to run before visibility is
    // checked.
    frames(1);
    EXPECT_FALSE(ads.bannerVisible(AdvertKind::MediumRectangle)) << "the large banner waits for the controls to go";
    ScreenInsets::of(engine).controlsShown = false;
    frames(1);
    EXPECT_TRUE(ads.bannerVisible(AdvertKind::MediumRectangle));
}

TEST_F(DesktopAdProviderTest, AFreedAdvertsPendingCallbacksAreDropped) {
    use(config(Fill::Always, Auto::Complete));
    auto interstitial = advert(AdvertKind::Interstitial);
    interstitial->load();
    frames(90);  // loaded this frame; its callback waits for the next
    // Frees the advert between the end of its load and the delivery of its callback. The provider
    // lives on, so it has to drop the queued entry itself.
    interstitial.reset();
    frames(5);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace engine
