#pragma once
// One clip of an animator controller: sprite frames over time, its length, whether it loops, and
// events that call named operations on the animated object when playback crosses their time.
//     "run": {"frames": "Hero/run", "frameRate": 10, "loop": true,
//             "events": [{"time": 0.1, "op": "Footstep"}, {"time": 0.3, "op": "Footstep", "arg": 2}]}
// "frames" is a sprite sequence (all its frames, each lasting 1 / frameRate) or a list whose items
// are sprite names ("Hero/run/2", lasting 1 / frameRate) or {"sprite": name, "duration": seconds}.
// Sprite names are checked when the file is read. The length is the frames' total unless "length"
// holds the last frame longer (or gives a clip without frames its length).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Operation.hpp"
#include "engine/render/SpriteRef.hpp"

namespace engine {

class AssetFileContext;

struct AnimationFrame {
    SpriteRef sprite;
    double start = 0;  // seconds into the clip
};

struct AnimationEvent {
    double time = 0;
    std::string operation;
    OpArg argument;
};

class AnimationClip {
public:
    static AnimationClip read(const nlohmann::json& v, std::string name, AssetFileContext& ctx);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationFrame>& frames() const { return frames_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Playback position for a time since the clip started: wrapped when looping, else held at the end.
    double position(double time) const;
    // Index of the frame shown at a time since the clip started, or -1 for a clip without frames.
    int frameAt(double time) const;

    // Calls `fire(event)` for each event whose moment lies in (from, to], or [from, to] when
    // `includeStart`, in time order, once per loop cycle crossed. Stops early when `fire` returns false.
    template <class F>
    void eventsBetween(double from, double to, bool includeStart, F&& fire) const;

private:
    // A long frame on a very short looping clip stops firing after this many cycles.
    static constexpr long kMaxCyclesPerStep = 1000;

    std::string name_;
    std::vector<AnimationFrame> frames_;
    std::vector<AnimationEvent> events_;  // sorted by time
    double length_ = 0;
    bool loop_ = false;
};

template <class F>
void AnimationClip::eventsBetween(double from, double to, bool includeStart, F&& fire) const {
    if (events_.empty() || to < from) return;
    auto crossed = [&](double t) { return (includeStart ? t >= from : t > from) && t <= to; };
    if (!loop_) {
        for (const auto& e : events_)
            if (crossed(e.time) && !fire(e)) return;
        return;
    }
    long first = static_cast<long>(from / length_);
    long last = static_cast<long>(to / length_);
    if (last - first > kMaxCyclesPerStep) first = last - kMaxCyclesPerStep;
    // Cycle k places an event at e.time + k * length; start a cycle early so events at the very
    // end of the previous cycle are seen.
    for (long k = first > 0 ? first - 1 : 0; k <= last; ++k)
        for (const auto& e : events_)
            if (crossed(e.time + static_cast<double>(k) * length_) && !fire(e)) return;
}

}  // namespace engine
