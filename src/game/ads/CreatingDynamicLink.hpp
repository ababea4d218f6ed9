#pragma once
// Coin gifts as links: makes a gift link for the share sheet, and pays the gift of a link the game
// was opened with through AdsControl's award panel. Received links are outside input: only the
// exact form GiftLink accepts is honoured, each link once ("GiftLink:" + text, and "Last_String"),
// and at most 300 coins of gifts a UTC day. Receipt writes everything it changes in one store
// transaction, so a gift is never paid twice nor lost half-written.
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/services/LinkProvider.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class CreatingDynamicLink : public engine::Component {
public:
    static constexpr int kDailyGiftCoins = 300;
    // The clock days are counted by (tests move it).
    static inline std::function<std::time_t()> clock = [] { return std::time(nullptr); };

    std::string linkDomain = "duskrunner://gift";
    int maxGift = 100;
    engine::LinkStatus dependencyStatus = engine::LinkStatus::Unavailable;

    static void Describe(engine::TypeBuilder& b);
    void Start() override;
    void OnDisable() override;

    void createDynamicLink(int amount);
    void OnDynamicLink(const std::string& link);

private:
    void subscribe();
    int subscription_ = 0;
};

}  // namespace game
