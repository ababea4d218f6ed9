/*
 * Turns an amount into a shareable short link, and turns a link the game receives into a pending
 * award. Start asks whether links are available and subscribes only on a yes; from then on each
 * received link goes to OnDynamicLink. There it passes through the length check, GiftLink's
 * parser, the duplicate check and the daily limit before anything is stored. The award panel opens
 * only after the store accepted the write. The settings store holds all state that has to outlast
 * a run.
 */
#include "game/ads/CreatingDynamicLink.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/services/Services.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/ads/GiftLink.hpp"
#include "game/common/WarnOnce.hpp"

namespace game {

DUSK_COMPONENT(CreatingDynamicLink);

namespace {

constexpr std::string_view kLastString = "Last_String";
constexpr std::string_view kGiftDay = "GiftDay";
constexpr std::string_view kGiftCoinsToday = "GiftCoinsToday";
constexpr std::string_view kGiftPending = "GiftPending";
constexpr std::time_t kSecondsPerDay = 86400;

// The identifier set on AdsControl wins; with no AdsControl, or an empty field there, the
// application's own identifier is used.
std::string packageId(engine::Engine& engine) {
    const AdsControl* ads = AdsControl::Instance.get();
    return ads && !ads->Android_Package_Name.empty() ? ads->Android_Package_Name
                                                    : engine::Services::of(engine).applicationId();
}

}  // namespace

void CreatingDynamicLink::Describe(engine::TypeBuilder& b) {
    b.field("linkDomain", &CreatingDynamicLink::linkDomain)
        .field("maxGift", &CreatingDynamicLink::maxGift)
        .op("createDynamicLink", &CreatingDynamicLink::createDynamicLink);
}

void CreatingDynamicLink::Start() {
    // The callback holds a handle instead of `this`, because the answer may arrive after this
    // component is destroyed; the handle then reads null and the answer is dropped.
    engine::Ref<CreatingDynamicLink> self = this;
    engine::Services::of(engine()).links().checkDependencies([self](engine::LinkStatus status) {
        CreatingDynamicLink* links = self.get();
        if (!links) return;
        links->dependencyStatus = status;
        if (status == engine::LinkStatus::Available) {
            engine::Log::info("Deep links are available");
            links->subscribe();
        } else {
            engine::Log::error("Could not resolve all deep-link dependencies: unavailable; gift links are not handled in this run");
        }
    });
}

void CreatingDynamicLink::subscribe() {
    // The availability answer can arrive while the component is disabled, and subscribing then
    // would leave a subscription that OnDisable has already missed. A non-zero subscription_ means
    // one is held, so a second call adds nothing.
    if (subscription_ || !isActiveAndEnabled()) return;
    engine::Ref<CreatingDynamicLink> self = this;
    subscription_ = engine::Services::of(engine()).links().subscribe([self](const std::string& link) {
        if (CreatingDynamicLink* links = self.get()) links->OnDynamicLink(link);
    });
}

void CreatingDynamicLink::OnDisable() {
    if (!subscription_) return;
    engine::Services::of(engine()).links().unsubscribe(subscription_);
    subscription_ = 0;
}

void CreatingDynamicLink::createDynamicLink(int amount) {
    if (amount < 1 || amount > maxGift) {
        engine::Log::error("createDynamicLink: a gift is 1 to " + std::to_string(maxGift) + " coins, not " + std::to_string(amount));
        return;
    }
    engine::ShortLinkRequest request;
    request.longLink = GiftLink::make(linkDomain, amount, GiftLink::randomId());
    request.domainPrefix = linkDomain;
    request.packageId = packageId(engine());
    request.unguessablePath = true;
    // The callback captures nothing from this component and looks AdsControl up when the result
    // arrives, so it does not matter whether this component still exists by then.
    engine::Services::of(engine()).links().createShortLink(request, [](const engine::ShortLinkResult& result) {
        using Status = engine::ShortLinkResult::Status;
        if (result.status == Status::Cancelled) {
            engine::Log::error("The short link request was cancelled.");
            return;
        }
        if (result.status == Status::Error) {
            engine::Log::error("The short link request failed: " + result.error);
            return;
        }
        engine::Log::info("Generated short link: " + result.shortLink);
        for (const std::string& warning : result.warnings) engine::Log::warning("short link: " + warning);
        if (AdsControl* ads = need(AdsControl::Instance, "AdsControl")) ads->OnGiftSharingClick(result.shortLink);
    });
}

void CreatingDynamicLink::OnDynamicLink(const std::string& link) {
    engine::Log::info("Received a gift link: " + GiftLink::forLog(link));
    // Checked here as well as in the parser, so an overlong link gets its own message.
    if (link.size() > GiftLink::kMaxLength) {
        engine::Log::warning("The gift link is longer than 512 bytes; it is refused unread");
        return;
    }
    std::string why;
    const std::optional<int> amount = GiftLink::amountOf(link, linkDomain, maxGift, &why);
    if (!amount) {
        engine::Log::warning("The gift link is refused (" + why + ")");
        return;
    }
    engine::SettingsStore& store = engine::settings();
    // The whole link text is part of the key, so two gifts of the same amount with different ids
    // are marked separately.
    const std::string mark = "GiftLink:" + link;
    if (store.getString(kLastString) == link || store.getInt(mark, 0) == 1) {
        engine::Log::info("The same gift link came again; it pays once");
        return;
    }
    engine::Log::info("Material is amount =" + std::to_string(*amount));
    AdsControl* ads = need(AdsControl::Instance, "AdsControl");
    if (!ads) return;

    // Days are whole multiples of 86400 seconds since the epoch: a clock of 172799 gives day 1 and
    // 172800 gives day 2.
    const int day = static_cast<int>(clock() / kSecondsPerDay);
    // The stored total counts only if it was saved on this same day; otherwise counting restarts
    // at 0. The clamp keeps a damaged value from going negative and widening the limit.
    const int today = store.getInt(kGiftDay, -1) == day ? std::clamp(store.getInt(kGiftCoinsToday, 0), 0, kDailyGiftCoins) : 0;
    // Gifts not yet collected are added up: with 50 pending, a gift of 100 makes 150, and the
    // panel announces 150.
    const int pending = engine::math::saturatingAdd(ads->CoinsToReward(), *amount);
    const int daily = engine::math::saturatingAdd(today, *amount);
    // With 250 already received today, a gift of 100 gives 350 and is refused whole, not cut to
    // 50. Nothing has been written at this point, so the link stays unused.
    if (daily > kDailyGiftCoins || pending > AdsControl::kMaxPendingAward) {
        engine::Log::warning("The gift link is refused: gifts are limited to " + std::to_string(kDailyGiftCoins) +
                             " coins a day; it can be opened again tomorrow");
        return;
    }
    // The used mark, the pending sum and the day's total must change together: a mark without the
    // sum would lose the gift, and a sum without the mark would let the link pay again.
    const bool stored = store.setMany({{mark, 1},
                                       {kLastString, link},
                                       {kGiftPending, pending},
                                       {kGiftDay, day},
                                       {kGiftCoinsToday, daily}});
    if (!stored) {
        engine::Log::error("The gift could not be saved; it is not paid and the link can be opened again");
        return;
    }
    ads->AwardGiven(pending);
}

}  // namespace game
