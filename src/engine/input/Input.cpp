/*
 * Turns queued device events and a scripted timeline into the key and pointer state of one frame.
 * beginFrame() clears the previous frame's edges, applies the script events that are due and then
 * the device queue. Both go through the apply() overloads, which update the state and pass
 * accepted changes to the recorder. Held keys and open pointers carry over from frame to frame;
 * presses, releases and pointer events last for one.
 */
#include "engine/input/Input.hpp"

#include <SDL.h>

#include "engine/core/Engine.hpp"

namespace engine {
namespace {
size_t index(Key key) { return static_cast<size_t>(key); }
}  // namespace

Input::~Input() {
    for (auto& [id, pad] : gamepads_) SDL_GameControllerClose(pad);
}

Input& Input::of(Engine& engine) {
    if (auto* input = engine.system<Input>()) return *input;
    return engine.addSystem<Input>();
}

bool Input::getKey(Key key) const { return key != Key::None && holders_[index(key)] != 0; }
bool Input::getKeyDown(Key key) const { return key != Key::None && pressed_[index(key)]; }
bool Input::getKeyUp(Key key) const { return key != Key::None && released_[index(key)]; }

void Input::play(InputTimeline timeline) {
    timeline_ = std::move(timeline);
    timelineNext_ = 0;
}

bool Input::startRecording(const std::filesystem::path& file, std::string& error) {
    auto recorder = std::make_unique<InputRecorder>(file);
    if (!recorder->ok()) {
        error = file.string() + ": cannot create the input record";
        return false;
    }
    // Replaced only once the new file is open, so a failed call leaves a running recording going.
    recorder_ = std::move(recorder);
    return true;
}

void Input::queueKey(Key key, bool down, Source source) {
    if (key != Key::None) queue_.push_back(KeyChange{key, down, source});
}

void Input::queuePointer(PointerPhase phase, PointerDevice device, Vec2 position) {
    queue_.push_back(PointerChange{phase, device, position});
}

void Input::beginFrame(Engine& engine) {
    const int frame = engine.time.frameCount;
    pressed_.reset();
    released_.reset();
    gamepadBackDown_ = false;
    frameEvents_.clear();

    const auto& scripted = timeline_.events();
    // A timeline set just before frame 100 applies its events for frames 0 to 100 in one go. The
    // loop stops at the first later event, so events must be in frame order.
    while (timelineNext_ < scripted.size() && scripted[timelineNext_].frame <= frame)
        applyScripted(scripted[timelineNext_++], frame);

    for (const Queued& q : queue_) std::visit([&](const auto& change) { apply(change, frame); }, q);
    queue_.clear();
}

void Input::endFrame(Engine&) {
    if (recorder_) recorder_->flush();
}

void Input::applyScripted(const InputEvent& event, int frame) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::Press:
        case Kind::Release: apply(KeyChange{event.key, event.kind == Kind::Press, Source::Script}, frame); break;
        case Kind::Tap:
            apply(PointerChange{PointerPhase::Down, PointerDevice::script(), event.position}, frame);
            // The up names the pointer the down has just opened, whose event is the last in
            // frameEvents_; otherwise it could close another scripted pointer nearby.
            apply(PointerChange{PointerPhase::Up, PointerDevice::script(), event.position, frameEvents_.back().id}, frame);
            break;
        case Kind::Down: apply(PointerChange{PointerPhase::Down, PointerDevice::script(), event.position}, frame); break;
        case Kind::Move: apply(PointerChange{PointerPhase::Move, PointerDevice::script(), event.position, event.pointer}, frame); break;
        case Kind::Up: apply(PointerChange{PointerPhase::Up, PointerDevice::script(), event.position, event.pointer}, frame); break;
    }
}

void Input::apply(const KeyChange& change, int frame) {
    // Each source owns one bit: Script 1, Keyboard 2, GamepadButton 4, GamepadStick 8. Right held
    // on both d-pad and stick is 4 | 8 = 12; letting go of the d-pad leaves 8, so the key stays
    // down and no release is reported.
    const uint8_t bit = static_cast<uint8_t>(1u << static_cast<unsigned>(change.source));
    uint8_t& holders = holders_[index(change.key)];
    if (change.down) {
        // Comes before the wasHeld return, so B steps back even while the keyboard already holds
        // the same key.
        if (change.key == kGamepadB && change.source == Source::GamepadButton) gamepadBackDown_ = true;
        bool wasHeld = holders != 0;
        holders |= bit;
        if (wasHeld) return;
        pressed_[index(change.key)] = true;
    } else {
        // Ignores a release from a source that does not hold the key, which lets a removed gamepad
        // queue releases for keys it may not have held.
        if (!(holders & bit)) return;
        holders &= static_cast<uint8_t>(~bit);
        if (holders != 0) return;
        released_[index(change.key)] = true;
    }
    InputEvent line;
    line.kind = change.down ? InputEvent::Kind::Press : InputEvent::Kind::Release;
    line.key = change.key;
    record(line, frame);
}

void Input::apply(const PointerChange& change, int frame) {
    InputEvent line;
    line.position = change.position;
    if (change.phase == PointerPhase::Down) {
        // A device that reports a second down without an up keeps its pointer.
        if (!change.device.scripted() && pointers_.find(change.device, change.position)) return;
        int id = pointers_.down(change.device, change.position);
        frameEvents_.push_back({id, PointerPhase::Down, change.position});
        line.kind = InputEvent::Kind::Down;
        record(line, frame);
        return;
    }
    auto explicitId = change.pointer >= 0 ? std::optional(change.pointer) : std::nullopt;
    PointerTracker::Entry* pointer = pointers_.find(change.device, change.position, explicitId);
    // A move or up without a matching open pointer is dropped and stays out of the record.
    if (!pointer) return;
    // Copied out, so nothing reads through the entry after up() closes it.
    const int id = pointer->id;
    // Name the pointer in the record only where nearest-match could pick another one.
    if (pointers_.entries().size() > 1) line.pointer = id;
    frameEvents_.push_back({id, change.phase, change.position});
    if (change.phase == PointerPhase::Move) {
        pointer->position = change.position;
        line.kind = InputEvent::Kind::Move;
    } else {
        pointers_.up(id);
        line.kind = InputEvent::Kind::Up;
    }
    record(line, frame);
}

void Input::record(InputEvent event, int frame) {
    if (!recorder_) return;
    // Stamps the frame in which the event took effect, not the one a late script line asked for,
    // so that playback repeats the actual timing.
    event.frame = frame;
    recorder_->write(event);
}

}  // namespace engine
