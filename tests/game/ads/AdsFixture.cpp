/*
 * Installs fake advert, link, share and URL services in the engine and builds AdsControl with its
 * award panel on request. A test posts events on the fakes and runs frames to see them delivered;
 * makeAds(true) does this as far as a loaded video. The engine owns the fakes and the fixture
 * keeps plain references to them.
 */
#include "game/ads/AdsFixture.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/ads/AwardGiven.hpp"

namespace testsupport {

DUSK_COMPONENT(RewardRequester);

void RewardRequester::Describe(engine::TypeBuilder& b) {
    // These names let a test pass Pay and Missed as text to GiveThisReward.
    b.op("Pay", &RewardRequester::Pay).op("Missed", &RewardRequester::Missed);
}

namespace {
template <class T>
T& install(engine::Engine& engine, std::unique_ptr<T> service) {
    // Taken before the move, which leaves the pointer empty; the object itself stays where it is.
    T& ref = *service;
    engine::Services::of(engine).install(std::move(service));
    return ref;
}
}  // namespace

AdsFixture::AdsFixture()
    : ads(install(engine, std::make_unique<engine::FakeAdProvider>(engine))),
      links(install(engine, std::make_unique<engine::FakeLinkProvider>(engine))),
      shared(install(engine, std::make_unique<engine::FakeShareSheet>())),
      opened(install(engine, std::make_unique<engine::FakeUrlOpener>())) {}

game::AdsControl& AdsFixture::makeAds(bool ready) {
    engine::SceneObject& root = object("AdsControl");
    auto& control = *root.AddComponent<game::AdsControl>();
    engine::SceneObject& panel = object("AwardPanel", &root);
    panel.AddComponent<engine::UiRoot>();
    engine::SceneObject& text = object("Text", &panel);
    auto* award = panel.AddComponent<game::AwardGiven>();
    award->AwardText = text.AddComponent<engine::Text>();
    award->closeButton = object("Close", &panel).AddComponent<engine::Button>();
    // Starts hidden, to be opened by an award.
    panel.SetActive(false);
    control.AwardPanel = &panel;
    if (ready) {
        frames(1);  // Start asks the service to initialise
        ads.completeInitialize();
        frames(1);
        videoLoads();
    }
    return control;
}

RewardRequester& AdsFixture::requester(const char* name) { return *object(name).AddComponent<RewardRequester>(); }

void AdsFixture::videoLoads(bool filled) {
    ads.finishLoad(engine::AdvertKind::Rewarded, filled);
    frames(1);
}

}  // namespace testsupport
