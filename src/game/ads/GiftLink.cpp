/*
 * Builds, parses and prints gift link text without keeping any state. make and amountOf share the
 * same two markers, so a link built with an in-range amount and an id from randomId parses back to
 * that amount. forLog makes received text printable and is independent of the parser.
 */
#include "game/ads/GiftLink.hpp"

#include <charconv>
#include <random>

namespace game {
namespace {

constexpr std::string_view kAmount = "/&amount=";
constexpr std::string_view kId = "&id=";
constexpr char kHex[] = "0123456789abcdef";

// True for an empty string, so the caller has to check the length itself.
bool isLowerHex(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<int> refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace

std::optional<int> GiftLink::amountOf(std::string_view link, std::string_view linkDomain, int maxGift, std::string* why) {
    if (link.size() > kMaxLength) return refuse(why, "longer than 512 bytes");
    if (!link.starts_with(linkDomain) || !link.substr(linkDomain.size()).starts_with(kAmount))
        return refuse(why, "not a gift link of this game");
    std::string_view rest = link.substr(linkDomain.size() + kAmount.size());
    // For "50&id=..." this is 2, which splits the text into "50" and "&id=...". When the link ends
    // with the number it is npos, and the tail is empty.
    const size_t digits = rest.find_first_not_of("0123456789");
    std::string_view number = rest.substr(0, digits);
    std::string_view tail = digits == std::string_view::npos ? std::string_view{} : rest.substr(digits);
    if (number.empty()) return refuse(why, "the amount is not a number");
    if (number.size() > 1 && number.front() == '0') return refuse(why, "the amount has a leading zero");
    int amount = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), amount);
    // from_chars reports a number too big for int through ec, so a long run of digits is refused
    // here and cannot wrap into range.
    if (ec != std::errc() || end != number.data() + number.size() || amount < 1 || amount > maxGift)
        return refuse(why, "the amount is out of range");
    if (!tail.empty()) {
        // The tail must be exactly 4 + 16 = 20 characters, so nothing can follow the id.
        if (!tail.starts_with(kId) || tail.size() != kId.size() + kIdDigits || !isLowerHex(tail.substr(kId.size())))
            return refuse(why, "unexpected text after the amount");
    }
    return amount;
}

std::string GiftLink::make(std::string_view linkDomain, int amount, std::string_view id) {
    std::string link(linkDomain);
    link += kAmount;
    link += std::to_string(amount);
    if (!id.empty()) {
        link += kId;
        link += id;
    }
    return link;
}

std::string GiftLink::randomId() {
    std::random_device device;
    std::string id;
    id.reserve(kIdDigits);
    while (id.size() < kIdDigits) {
        uint32_t bits = device();
        // Each draw supplies up to eight digits, lowest four bits first, so sixteen digits take
        // two draws.
        for (int i = 0; i < 8 && id.size() < kIdDigits; ++i, bits >>= 4) id += kHex[bits & 0xf];
    }
    return id;
}

std::string GiftLink::forLog(std::string_view text) {
    std::string out;
    const std::string_view kept = text.substr(0, kLoggedLength);
    out.reserve(kept.size());
    for (char c : kept) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a link containing the literal text \x0a cannot pass
        // for an escaped newline: it prints as \x5cx0a.
        if (u >= 0x20 && u < 0x7f && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        }
    }
    if (text.size() > kLoggedLength) out += "...";
    return out;
}

}  // namespace game
