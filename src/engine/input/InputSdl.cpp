// Input's SDL intake: keyboard scancodes, mouse, fingers and game controllers onto engine keys
// and pointers.
#include <SDL.h>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace engine {
namespace {

// Maps physical key positions, not the characters typed. The three ranges are mapped by offset, so
// Key must list A to Z, Digit1 to Digit9 and F1 to F12 without gaps and in SDL's order: scancode C
// is 2 past A and becomes Key::A + 2. An empty result means the key has no engine counterpart.
std::optional<Key> keyFromScancode(SDL_Scancode code) {
    auto offset = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return offset(Key::A, code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return offset(Key::Digit1, code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return offset(Key::F1, code - SDL_SCANCODE_F1);
    switch (code) {
        // SDL places 0 after 9, so it cannot join the range that starts at 1.
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        default: return std::nullopt;
    }
}

std::optional<Key> keyFromButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_A: return Key::Space;
        case SDL_CONTROLLER_BUTTON_X: return Key::J;
        case SDL_CONTROLLER_BUTTON_Y: return Key::K;
        case SDL_CONTROLLER_BUTTON_B: return Input::kGamepadB;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::LeftShift;
        case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
        default: return std::nullopt;
    }
}

// The stick leans once past kLean and lets go only below kRest, so a stick held near the
// threshold does not chatter.
constexpr int kLean = 16000;
constexpr int kRest = 12000;

// Starting from 0, a value of 14000 stays 0 and 17000 gives 1; falling back to 13000 keeps 1, and
// 11000 gives 0. A jump from 1 straight to -17000 skips the rest position and gives -1.
int8_t stickDirection(int8_t current, int value) {
    if (current < 0 && value < -kRest) return -1;
    if (current > 0 && value > kRest) return 1;
    return value < -kLean ? -1 : (value > kLean ? 1 : 0);
}

}  // namespace

// Keys and pointers are only queued from here and take effect at the next beginFrame(), while
// gamepads are opened and closed at once.
void Input::handleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKeyboard(event); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: handleMouse(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: handleFinger(event); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: handleGamepad(event); break;
        default: break;
    }
}

void Input::handleKeyboard(const SDL_Event& event) {
    // Repeats carry no new state, since the key counts as held until its key up.
    if (event.key.repeat) return;
    if (auto key = keyFromScancode(event.key.keysym.scancode)) queueKey(*key, event.type == SDL_KEYDOWN, Source::Keyboard);
}

void Input::handleMouse(const SDL_Event& event) {
    // Touches arrive as fingers; SDL's mouse copies of them would be a second pointer.
    auto scale = [this](int x, int y) {
        // Scales mouse units to reference pixels: with a mouse space 2560 wide and a reference
        // width of 1280, x = 640 becomes 320. Neither side of mouseSpace_ may be zero.
        return Vec2{static_cast<float>(x) * kReferenceScreenSize.x / mouseSpace_.x,
                    static_cast<float>(y) * kReferenceScreenSize.y / mouseSpace_.y};
    };
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        // Queued whether or not the button is down; apply() drops the motion when it finds no open
        // pointer for the mouse.
        queuePointer(PointerPhase::Move, PointerDevice::mouse(), scale(event.motion.x, event.motion.y));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    queuePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, PointerDevice::mouse(),
                 scale(event.button.x, event.button.y));
}

void Input::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // The mirror of the checks in handleMouse: touches that SDL makes up from the mouse would
    // double it.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                         : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                      : PointerPhase::Move;
    // SDL gives finger positions as fractions of the window, so 0.5 lands in the middle of the
    // reference screen. Touch and finger id together tell one finger from another.
    queuePointer(phase, PointerDevice{f.touchId, f.fingerId}, {f.x * kReferenceScreenSize.x, f.y * kReferenceScreenSize.y});
}

void Input::handleGamepad(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // In an added event, which is a device index, while the later events carry the
            // instance id. The map is therefore keyed by the instance id fetched from the opened
            // pad.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (!pad) {
                Log::warning(std::string("gamepad: cannot open device: ") + SDL_GetError());
                return;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts the opens of a device, so this close only balances the second open and
            // the stored pad stays usable.
            if (gamepads_.count(id)) SDL_GameControllerClose(pad);  // already open (SDL reports pads present at start twice)
            else gamepads_[id] = pad;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = gamepads_.find(event.cdevice.which);
            if (it == gamepads_.end()) return;
            SDL_GameControllerClose(it->second);
            gamepads_.erase(it);
            // Whatever the pad held would otherwise stay down.
            for (int k = 0; k < kKeyCount; ++k) {
                // Which keys the pad held is not looked up: a release is queued for each key and
                // both gamepad sources, and apply() ignores those that do not hold it.
                queueKey(static_cast<Key>(k), false, Source::GamepadButton);
                queueKey(static_cast<Key>(k), false, Source::GamepadStick);
            }
            // Goes together with the releases above: with a stale direction, a stick leaning the
            // same way afterwards would look unchanged and press nothing.
            stick_ = {};
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto key = keyFromButton(event.cbutton.button))
                queueKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN, Source::GamepadButton);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickAxis(event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1, event.caxis.value);
            return;
        default: return;
    }
}

// Turns the position of one stick axis into key changes, queued only when the direction changes,
// so the many small axis events in between cost nothing further.
void Input::stickAxis(int axis, int value) {
    int8_t& current = stick_[axis];
    int8_t next = stickDirection(current, value);
    if (next == current) return;
    // Screen y grows downwards, as the stick's does.
    const Key negative = axis == 0 ? Key::Left : Key::Up;
    const Key positive = axis == 0 ? Key::Right : Key::Down;
    // The old direction is let go before the new one is pressed: a flick from left to right queues
    // Left up, then Right down, so the stick does not hold both.
    if (current != 0) queueKey(current < 0 ? negative : positive, false, Source::GamepadStick);
    if (next != 0) queueKey(next < 0 ? negative : positive, true, Source::GamepadStick);
    // current refers into stick_, and is updated last because the release above needs the old
    // direction.
    current = next;
}

}  // namespace engine
