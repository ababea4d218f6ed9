#pragma once
// A scripted run of input events (--input), sorted by frame; lines of one frame keep their order.
// The format is described in InputEvent.hpp; `#` starts a comment and blank lines are ignored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace engine {

class InputTimeline {
public:
    InputTimeline() = default;
    explicit InputTimeline(std::vector<InputEvent> events);

    // Nothing on error, with `error` holding one line per problem: "run.txt:12: unknown key \"Spce\"".
    static std::optional<InputTimeline> parse(std::string_view text, std::string_view sourceName, std::string& error);
    static std::optional<InputTimeline> load(const std::filesystem::path& file, std::string& error);

    const std::vector<InputEvent>& events() const { return events_; }

private:
    std::vector<InputEvent> events_;
};

}  // namespace engine
