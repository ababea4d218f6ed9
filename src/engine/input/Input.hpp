#pragma once
// Keyboard and pointer state of the current frame, by engine key names and reference-pixel
// positions. Devices (SDL events) and a scripted timeline queue events; the start of each frame
// applies them in order, so an event of frame f is seen by frame f's updates. A press and a release
// of one key in the same frame count as both, and the key is not held afterwards.
//
// Devices (handleSdlEvent):
//   keyboard   by physical position (SDL scancodes): the letter keys, digits, arrows, F1-F12 ...
//   mouse      the left button is one touch (no hover: mouse and finger behave alike)
//   touch      every finger is a pointer
//   gamepad    d-pad and left stick -> Left/Right/Up/Down, A -> Space, X -> J, Y -> K, B -> L,
//              right shoulder -> LeftShift, Start -> Escape; B is also "back" in menus (backDown)
// A key held by several devices goes up when the last one lets go.
#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputTimeline.hpp"
#include "engine/input/Key.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/input/PointerTracker.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Engine;

class Input : public EngineSystem {
public:
    // Who holds a key down; a key is held while any source holds it.
    enum class Source : uint8_t { Script, Keyboard, GamepadButton, GamepadStick };

    // The key the gamepad's B holds.
    static constexpr Key kGamepadB = Key::L;

    Input() = default;
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The engine's input, added on first use.
    static Input& of(Engine& engine);

    bool getKey(Key key) const;      // held now
    bool getKeyDown(Key key) const;  // went down this frame
    bool getKeyUp(Key key) const;    // went up this frame
    bool anyKeyDown() const { return pressed_.any(); }  // some key (keyboard, gamepad, script) went down
    // Menus step back on this: Escape went down, or the gamepad's B (a power dart in a level, where
    // menus are not reading).
    bool backDown() const { return getKeyDown(Key::Escape) || gamepadBackDown_; }

    // Pointer events applied this frame, in order, and the pointers that are down now.
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    const std::vector<PointerTracker::Entry>& pointers() const { return pointers_.entries(); }

    // Plays a timeline from its frame 0 = engine frame 0 (events of frames already past apply at once).
    void play(InputTimeline timeline);
    // From now on every applied event is written to `file`; false with `error` when it cannot be created.
    bool startRecording(const std::filesystem::path& file, std::string& error);

    // Device intake, applied at the next frame start in arrival order.
    void queueKey(Key key, bool down, Source source = Source::Keyboard);
    void queuePointer(PointerPhase phase, PointerDevice device, Vec2 position);
    // Keyboard, mouse, touch and game controller events; others are ignored.
    void handleSdlEvent(const SDL_Event& event);
    // Size of the whole screen in the units SDL gives mouse positions in. The default (1280x720)
    // is right when the app renders with SDL_RenderSetLogicalSize(1280, 720), where SDL already
    // reports the mouse in logical pixels. Finger positions are normalised and need no setting.
    void setMouseSpace(Vec2 size) { mouseSpace_ = size; }

    void beginFrame(Engine& engine) override;
    void endFrame(Engine& engine) override;
    // The advert overlay reads the keys and pointers while the game is suspended.
    bool runsWhileSuspended() const override { return true; }

private:
    struct KeyChange {
        Key key;
        bool down;
        Source source;
    };
    struct PointerChange {
        PointerPhase phase;
        PointerDevice device;
        Vec2 position;
        int pointer = -1;  // scripted lines may name their pointer
    };
    using Queued = std::variant<KeyChange, PointerChange>;

    void apply(const KeyChange& change, int frame);
    void apply(const PointerChange& change, int frame);
    void applyScripted(const InputEvent& event, int frame);
    void record(InputEvent event, int frame);

    void handleKeyboard(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleGamepad(const SDL_Event& event);
    void stickAxis(int axis, int value);

    std::array<uint8_t, kKeyCount> holders_{};  // one bit per Source
    std::bitset<kKeyCount> pressed_;
    std::bitset<kKeyCount> released_;
    bool gamepadBackDown_ = false;
    std::vector<Queued> queue_;
    std::vector<PointerEvent> frameEvents_;
    PointerTracker pointers_;
    InputTimeline timeline_;
    size_t timelineNext_ = 0;
    std::unique_ptr<InputRecorder> recorder_;
    Vec2 mouseSpace_ = kReferenceScreenSize;
    std::map<int32_t, _SDL_GameController*> gamepads_;  // by joystick instance id; owned
    std::array<int8_t, 2> stick_{};                      // left stick x, y: -1, 0 or +1
};

}  // namespace engine
