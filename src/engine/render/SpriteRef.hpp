#pragma once
// A handle to one frame of a sprite sheet: sheet + sequence + frame index. Content names sprites as
//   "Hero"          the sheet's default sequence (its only one, or the one "default" names), frame 0
//   "Hero/run"      the sequence "run" of Sprites/Hero.json, frame 0
//   "Hero/run/2"    its third frame
// Copies are cheap and keep the sheet alive; an empty handle draws nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.hpp"

namespace engine {

class SpriteSheet;
struct SpriteFrame;

class SpriteRef {
public:
    SpriteRef() = default;
    // The named frame, or an empty handle with `error` saying why (file and JSON path included).
    static SpriteRef find(std::string_view name, std::string& error);
    // As find, logging the error (for code that names a sprite at run time).
    static SpriteRef load(std::string_view name);

    bool valid() const { return sheet_ != nullptr; }
    explicit operator bool() const { return valid(); }
    const SpriteFrame* frame() const;
    const std::string& sequenceName() const;
    int frameIndex() const { return frame_; }
    // Frames in this handle's sequence (0 when empty).
    int frameCount() const;
    // Frame `index` of the same sequence; empty when out of range.
    SpriteRef withFrame(int index) const;
    // Frame 0 of another sequence of the same sheet; empty when the sheet has none of that name.
    SpriteRef withSequence(std::string_view sequence) const;
    // "Hero/run/2", or "" when empty.
    std::string name() const;

    bool operator==(const SpriteRef& other) const {
        return sheet_ == other.sheet_ && sequence_ == other.sequence_ && frame_ == other.frame_;
    }

private:
    SpriteRef(std::shared_ptr<const SpriteSheet> sheet, int sequence, int frame)
        : sheet_(std::move(sheet)), sequence_(sequence), frame_(frame) {}
    std::shared_ptr<const SpriteSheet> sheet_;
    int sequence_ = 0;
    int frame_ = 0;
};

// Content form: a sprite name as above, or null / "" for none.
template <>
struct FieldCodec<SpriteRef> {
    static void read(const nlohmann::json& v, SpriteRef& out, FieldReadContext& ctx);
};

}  // namespace engine
