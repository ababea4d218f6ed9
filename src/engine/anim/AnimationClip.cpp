/*
 * Turns a clip's JSON into frames with start times, a total length and events sorted by time, and
 * answers which frame shows at a given moment. Reading checks as it goes and reports bad content
 * through the context. Lookups rely on what reading guarantees: frame starts that only increase
 * and a length above zero. The frame lookup first maps the time into the clip, by wrapping or
 * clamping, and then searches the starts.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/AssetFileContext.hpp"

namespace engine {
namespace {

// Shortest frame or clip a file may ask for; keeps loop cycles per frame bounded.
constexpr double kMinDuration = 0.001;

// The integer test must come before the general number test, which also accepts integers: 3
// becomes an int, 3.0 a float.
OpArg readArgument(const nlohmann::json& v, AssetFileContext& ctx) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) {
        int i = 0;
        FieldCodec<int>::read(v, i, ctx);
        return i;
    }
    if (v.is_number()) {
        float f = 0;
        FieldCodec<float>::read(v, f, ctx);
        return f;
    }
    if (v.is_string()) return v.get<std::string>();
    ctx.fail("expected a number, true/false or a string");
}

}  // namespace

// The order matters: frames set the end time, "length" may extend it, and events are checked
// against the final length.
AnimationClip AnimationClip::read(const nlohmann::json& v, std::string name, AssetFileContext& ctx) {
    AnimationClip clip;
    clip.name_ = std::move(name);
    ctx.expectObject(v, {"frames", "frameRate", "length", "loop", "events"});
    ctx.optional(v, "loop", clip.loop_);

    float frameRate = 0;
    // Only a rate that is given is checked here. A missing one stays 0, which needRate takes as
    // "not given".
    if (ctx.optional(v, "frameRate", frameRate) && frameRate <= 0)
        ctx.at("frameRate", [&] { ctx.fail("must be greater than 0"); });

    double end = 0;
    // A frame stores only its start and lasts until the next one. Durations of 0.1 and 0.2 give
    // starts 0 and 0.1 and an end of 0.3.
    auto addFrame = [&](SpriteRef sprite, double duration) {
        if (duration < kMinDuration) ctx.fail("a frame lasts at least 0.001 seconds");
        clip.frames_.push_back({std::move(sprite), end});
        end += duration;
    };
    auto needRate = [&] {
        if (frameRate <= 0) ctx.fail("frames given by sprite name need the clip's \"frameRate\"");
        return 1.0 / frameRate;
    };
    if (auto frames = v.find("frames"); frames != v.end()) {
        ctx.at("frames", [&] {
            // A single string stands for a whole sequence, and each of its frames lasts 1 /
            // frameRate.
            if (frames->is_string()) {
                SpriteRef first;
                FieldCodec<SpriteRef>::read(*frames, first, ctx);
                if (!first) ctx.fail("expected a sprite sequence such as \"Hero/run\"");
                for (int i = 0; i < first.frameCount(); ++i) addFrame(first.withFrame(i), needRate());
                return;
            }
            ctx.expectArray(*frames);
            for (size_t i = 0; i < frames->size(); ++i)
                ctx.at(std::to_string(i), [&] {
                    const auto& f = (*frames)[i];
                    SpriteRef sprite;
                    if (f.is_string()) {
                        FieldCodec<SpriteRef>::read(f, sprite, ctx);
                        if (!sprite) ctx.fail("expected a sprite name");
                        addFrame(std::move(sprite), needRate());
                        return;
                    }
                    ctx.expectObject(f, {"sprite", "duration"});
                    ctx.required(f, "sprite", sprite);
                    if (!sprite) ctx.at("sprite", [&] { ctx.fail("expected a sprite name"); });
                    float duration = 0;
                    // A frame's own duration wins. The rate is asked for only without one, so a
                    // clip whose frames all have durations needs no "frameRate".
                    addFrame(std::move(sprite), ctx.optional(f, "duration", duration) ? duration : needRate());
                });
        });
    }

    float length = 0;
    if (ctx.optional(v, "length", length)) {
        ctx.at("length", [&] {
            // The tolerance absorbs float rounding: 0.7 read as a float is slightly less than 0.7
            // summed in double.
            if (length < end - 1e-6) ctx.fail("shorter than its frames (" + std::to_string(end) + " s)");
        });
        // A longer "length" holds the last frame until the clip ends.
        end = std::max<double>(end, length);
    }
    // Also keeps the length above zero, which the fmod in position() needs.
    if (end < kMinDuration) ctx.fail("a clip needs \"frames\" or a \"length\"");
    clip.length_ = end;

    if (auto events = v.find("events"); events != v.end()) {
        ctx.at("events", [&] {
            ctx.expectArray(*events);
            for (size_t i = 0; i < events->size(); ++i)
                ctx.at(std::to_string(i), [&] {
                    const auto& e = (*events)[i];
                    ctx.expectObject(e, {"time", "op", "arg"});
                    AnimationEvent event;
                    float time = 0;
                    ctx.required(e, "time", time);
                    if (time < 0 || time > clip.length_ + 1e-6)
                        ctx.at("time", [&] { ctx.fail("outside the clip (0 to " + std::to_string(clip.length_) + " s)"); });
                    // Pulls a time let through by the tolerance back to the clip's end.
                    event.time = std::min<double>(time, clip.length_);
                    ctx.required(e, "op", event.operation);
                    if (event.operation.empty()) ctx.at("op", [&] { ctx.fail("empty operation name"); });
                    if (auto arg = e.find("arg"); arg != e.end())
                        ctx.at("arg", [&] { event.argument = readArgument(*arg, ctx); });
                    clip.events_.push_back(std::move(event));
                });
        });
        // Stable, so events at the same time keep their order in the file.
        std::stable_sort(clip.events_.begin(), clip.events_.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// With a length of 0.5, time 1.2 gives 0.2 in a looping clip and 0.5 in one that plays once.
double AnimationClip::position(double time) const {
    if (time <= 0) return 0;
    if (!loop_) return std::min(time, length_);
    return std::fmod(time, length_);
}

// Finds the first frame that starts after the position and steps back one. With starts 0, 0.1 and
// 0.3, position 0.2 gives frame 1, and so does exactly 0.1. A clip without frames gives -1.
int AnimationClip::frameAt(double time) const {
    if (frames_.empty()) return -1;
    double p = position(time);
    auto after = std::upper_bound(frames_.begin(), frames_.end(), p,
                                  [](double t, const AnimationFrame& f) { return t < f.start; });
    return static_cast<int>(std::max<std::ptrdiff_t>(after - frames_.begin() - 1, 0));
}

}  // namespace engine
