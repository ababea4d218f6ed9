// Gift-link parsing (outside input, checked on every received link) and a rewarded video's round
// trip through the service queue into the store.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/FakeAdProvider.hpp"
#include "engine/services/Services.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/ads/GiftLink.hpp"
#include "game/ads/RewardVideoReward.hpp"
#include "game/core/GlobalValue.hpp"

namespace {

const std::string kDomain = "duskrunner://gift";

void parseValid(benchmark::State& state) {
    const std::string link = kDomain + "/&amount=50&id=0123456789abcdef";
    for (auto _ : state) benchmark::DoNotOptimize(game::GiftLink::amountOf(link, kDomain, 100));
}
BENCHMARK(parseValid)->Name("Links/Parse/valid");

void parseHostile(benchmark::State& state) {
    // 512 bytes that look right up to the very end.
    std::string link = kDomain + "/&amount=50&id=" + std::string(512 - kDomain.size() - 15 - 1, 'a') + "G";
    for (auto _ : state) benchmark::DoNotOptimize(game::GiftLink::amountOf(link, kDomain, 100));
    state.SetLabel(std::to_string(link.size()) + " bytes");
}
BENCHMARK(parseHostile)->Name("Links/Parse/hostile512");

// Register, show on the fake, earned and closed through the queue, paid into an in-memory store.
void rewardRoundTrip(benchmark::State& state) {
    engine::installSettings(engine::SettingsStore::openMemory());
    engine::Engine engine;
    auto owned = std::make_unique<engine::FakeAdProvider>(engine);
    engine::FakeAdProvider& fake = *owned;
    engine::Services& services = engine::Services::of(engine);
    services.install(std::move(owned));
    engine::SceneObject& root = engine.createObject("AdsControl");
    auto& ads = *root.AddComponent<game::AdsControl>();
    auto& button = *engine.createObject("button").AddComponent<game::RewardVideoReward>();
    engine.frame(1.0f / 60);
    fake.completeInitialize();
    engine.frame(1.0f / 60);
    game::GlobalValue::SavedCoins(0);
    engine::Log::setMinimumLevel(engine::LogLevel::Warning);  // "Reward Video Ad Closed" each round
    // Between frames the queue holds callbacks for the next frame; drain as that frame would.
    const int nextFrame = std::numeric_limits<int>::max();
    for (auto _ : state) {
        fake.finishLoad(engine::AdvertKind::Rewarded, true);
        services.queue().drain(nextFrame);
        ads.GiveThisReward(button, "RewardSuccess");
        ads.showRewardMediation(true);
        engine::ProviderAdvert& video = *fake.latest(engine::AdvertKind::Rewarded);
        video.postEarned({"coins", 1});
        video.postClosed();
        services.queue().drain(nextFrame);
        if (game::GlobalValue::SavedCoins() > 1000000000) game::GlobalValue::SavedCoins(0);
    }
    engine::Log::setMinimumLevel(engine::LogLevel::Info);
    if (game::GlobalValue::SavedCoins() <= 0) state.SkipWithError("the reward was not paid");
}
BENCHMARK(rewardRoundTrip)->Name("Ads/RewardRoundTrip");

}  // namespace
