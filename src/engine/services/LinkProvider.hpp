#pragma once
// The deep-link service: short links made from long ones, and the links the game was opened with.
// Results and received links arrive through the ServiceQueue.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LinkStatus { Available, Unavailable };

struct ShortLinkRequest {
    std::string longLink;
    std::string domainPrefix;
    std::string packageId;
    bool unguessablePath = true;
};

struct ShortLinkResult {
    enum class Status { Success, Cancelled, Error };
    Status status = Status::Error;
    std::string shortLink;
    std::vector<std::string> warnings;
    std::string error;
};

class LinkProvider {
public:
    using Receiver = std::function<void(const std::string& link)>;
    virtual ~LinkProvider() = default;
    virtual void checkDependencies(std::function<void(LinkStatus)> done) = 0;
    // Received links go to every subscriber; the number is for unsubscribe.
    virtual int subscribe(Receiver receiver) = 0;
    virtual void unsubscribe(int subscription) = 0;
    virtual void createShortLink(const ShortLinkRequest& request, std::function<void(const ShortLinkResult&)> done) = 0;
};

}  // namespace engine
