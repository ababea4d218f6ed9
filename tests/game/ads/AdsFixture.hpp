#pragma once
// A fresh install with AdsControl (and its award panel) over fake platform services, and a reward
// requester that counts what it is paid and told.
#include "engine/core/Component.hpp"
#include "engine/services/FakeAdProvider.hpp"
#include "engine/services/FakeLinkProvider.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/core/FreshProgressTest.hpp"

namespace engine {
class TypeBuilder;
}

namespace testsupport {

class RewardRequester : public engine::Component {
public:
    int paid = 0, missed = 0;
    void Pay() { ++paid; }
    void Missed() { ++missed; }
    static void Describe(engine::TypeBuilder& b);
};

class AdsFixture : public FreshProgressTest {
protected:
    AdsFixture();
    // A new AdsControl on an object of its own, with an award panel; `ready` also lets the fake
    // service finish initialising and loads a video.
    game::AdsControl& makeAds(bool ready = true);
    RewardRequester& requester(const char* name = "requester");
    // The rewarded video's load finishes (filled or not) and the frame after delivers it.
    void videoLoads(bool filled = true);
    engine::ProviderAdvert& video() { return *ads.latest(engine::AdvertKind::Rewarded); }

    engine::FakeAdProvider& ads;
    engine::FakeLinkProvider& links;
    engine::FakeShareSheet& shared;
    engine::FakeUrlOpener& opened;
};

}  // namespace testsupport
