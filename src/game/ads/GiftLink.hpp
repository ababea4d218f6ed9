#pragma once
// The text of a coin gift: linkDomain + "/&amount=" + n, and on links this game makes
// "&id=" + 16 lowercase hex digits so two gifts of one amount are two links. A received link is
// outside input and must match that byte for byte: n in plain decimal (no sign, no leading zero)
// from 1 to maxGift, nothing before or after.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class GiftLink {
public:
    GiftLink() = delete;

    // Longer links are refused unread.
    static constexpr size_t kMaxLength = 512;
    // What a log line keeps of a received link.
    static constexpr size_t kLoggedLength = 200;
    static constexpr size_t kIdDigits = 16;

    // The amount of a well-formed link, else nothing and `why` says what is wrong.
    static std::optional<int> amountOf(std::string_view link, std::string_view linkDomain, int maxGift,
                                       std::string* why = nullptr);
    static std::string make(std::string_view linkDomain, int amount, std::string_view id);
    // 16 lowercase hex digits from std::random_device (never the seeded game random, which would
    // give every player the same ids).
    static std::string randomId();
    // At most kLoggedLength bytes of `text` with control and non-ASCII bytes written as \xNN.
    static std::string forLog(std::string_view text);
};

}  // namespace game
