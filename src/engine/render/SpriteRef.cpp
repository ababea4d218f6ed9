/*
 * Resolves sprite names written as sheet, sequence and frame into handles, and moves handles
 * between frames and sequences of one sheet. A name is split at its slashes, the sheet comes from
 * SpriteLibrary, and the indices are checked before a handle is built. The accessors therefore
 * index the sheet without checking again; they only test for an empty handle. JSON fields go
 * through the same lookup as names used at run time.
 */
#include "engine/render/SpriteRef.hpp"

#include <charconv>

#include "engine/core/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteSheet.hpp"

namespace engine {
namespace {

std::string sequenceList(const SpriteSheet& sheet) {
    std::string list;
    for (const auto& s : sheet.sequences()) list += (list.empty() ? "" : ", ") + s.name;
    return list;
}

}  // namespace

// "Hero/run/2" splits at index 4 into "Hero" and "run/2", then at index 3 of the rest into "run"
// and "2". "Hero/" and "Hero/run/" are refused, since a slash must be followed by something.
SpriteRef SpriteRef::find(std::string_view name, std::string& error) {
    const std::string fullName(name);
    const size_t first = name.find('/');
    const std::string_view sheetName = name.substr(0, first);
    std::string_view sequenceName, frameText;
    if (first != std::string_view::npos) {
        std::string_view rest = name.substr(first + 1);
        const size_t second = rest.find('/');
        sequenceName = rest.substr(0, second);
        if (second != std::string_view::npos) frameText = rest.substr(second + 1);
        if (sequenceName.empty() || (second != std::string_view::npos && frameText.empty())) {
            error = "\"" + fullName + "\" is not a sprite name (\"Sheet\", \"Sheet/sequence\" or \"Sheet/sequence/frame\")";
            return {};
        }
    }
    auto sheet = SpriteLibrary::sheet(sheetName, error);
    if (!sheet) return {};
    const std::string sheetText(sheetName), sequenceText(sequenceName);

    // Negative when the sheet has several sequences and names no default; a bare sheet name is
    // then ambiguous and the error lists the choices.
    int sequence = sheet->defaultSequence();
    if (sequenceName.empty()) {
        if (sequence < 0) {
            error = "sprite \"" + sheetText + "\" has several sequences (" + sequenceList(*sheet) +
                    "): name one, as in \"" + sheetText + "/" + sheet->sequences()[0].name + "\"";
            return {};
        }
    } else {
        sequence = sheet->findSequence(sequenceName);
        if (sequence < 0) {
            error = "sprite \"" + sheetText + "\" has no sequence \"" + sequenceText + "\" (it has " +
                    sequenceList(*sheet) + ")";
            return {};
        }
    }

    int frame = 0;
    if (!frameText.empty()) {
        const int count = static_cast<int>(sheet->sequences()[sequence].frames.size());
        // The whole text must be consumed: "2x" and "2/3" stop early and are refused, "-1" parses
        // but fails the range test, and a number too large for int sets ec.
        auto [end, ec] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
        if (ec != std::errc() || end != frameText.data() + frameText.size() || frame < 0 || frame >= count) {
            error = "\"" + fullName + "\": sequence \"" + sequenceText + "\" has frames 0 to " +
                    std::to_string(count - 1);
            return {};
        }
    }
    error.clear();
    return SpriteRef(std::move(sheet), sequence, frame);
}

SpriteRef SpriteRef::load(std::string_view name) {
    std::string error;
    SpriteRef ref = find(name, error);
    if (!ref) Log::error(error);
    return ref;
}

// The pointer leads into the sheet, so it is good only while this handle or another owner keeps
// that sheet alive.
const SpriteFrame* SpriteRef::frame() const {
    return sheet_ ? &sheet_->sequences()[sequence_].frames[frame_] : nullptr;
}

const std::string& SpriteRef::sequenceName() const {
    static const std::string none;
    return sheet_ ? sheet_->sequences()[sequence_].name : none;
}

int SpriteRef::frameCount() const {
    return sheet_ ? static_cast<int>(sheet_->sequences()[sequence_].frames.size()) : 0;
}

SpriteRef SpriteRef::withFrame(int index) const {
    // An empty handle has a frame count of 0, so this test refuses every index for it too.
    if (index < 0 || index >= frameCount()) return {};
    return SpriteRef(sheet_, sequence_, index);
}

SpriteRef SpriteRef::withSequence(std::string_view sequence) const {
    const int found = sheet_ ? sheet_->findSequence(sequence) : -1;
    if (found < 0) return {};
    // Starts again at frame 0 because the other sequence may be shorter than the current index.
    return SpriteRef(sheet_, found, 0);
}

// Writes all three parts even if the handle came from "Hero" alone, and find reads the result back
// to the same frame.
std::string SpriteRef::name() const {
    if (!sheet_) return "";
    return sheet_->name() + "/" + sequenceName() + "/" + std::to_string(frame_);
}

void FieldCodec<SpriteRef>::read(const nlohmann::json& v, SpriteRef& out, FieldReadContext& ctx) {
    // Emptied first, so null or "" clears a sprite the field held before.
    out = {};
    if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) return;
    if (!v.is_string()) ctx.fail("expected a sprite name such as \"Hero/run\"");
    std::string error;
    out = SpriteRef::find(v.get_ref<const std::string&>(), error);
    if (!out) ctx.fail(error);
}

}  // namespace engine
