#pragma once
// The platform's way of handing a plain text to another app (a chooser titled "Share Via").
#include <string>

namespace engine {

class Engine;

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(const std::string& subject, const std::string& text) = 0;
    // Once per frame, also while the game is suspended.
    virtual void update(Engine&) {}
};

}  // namespace engine
