/*
 * Checks how raw device events and scripted timelines turn into the per-frame key and pointer
 * state that game code reads. A test first queues input, through play, queueKey or handleSdlEvent,
 * then runs a frame, and then reads the held, down and up answers, because queued input takes
 * effect when the frame runs. The small builders make SDL events without a real device. The
 * recording tests close the circle: live events are written to a text file, and replaying that
 * file in a fresh engine must give the same state frame by frame.
 */
#include "engine/input/Input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/TypeBuilder.hpp"
#include "support/EngineTest.hpp"

namespace {

using namespace engine;

// Parses a script that is expected to be valid. On a parse error the test is marked as failed with
// the message, and an empty timeline is returned so that the caller never dereferences an empty
// result.
InputTimeline timeline(const char* text) {
    std::string error;
    auto t = InputTimeline::parse(text, "test", error);
    EXPECT_TRUE(t) << error;
    return t ? *t : InputTimeline{};
}

// What an Update sees of one key.
class InputKeyWatcher : public Component {
public:
    Key key = Key::A;
    std::vector<std::string> seen;  // "held down up" as 0/1 per frame
    void Update() override {
        Input& input = Input::of(engine());
        // to_string promotes the bool to an int, so a flag prints as 0 or 1. Reading inside Update
        // rather than after the frame proves what components themselves get to see.
        seen.push_back(std::to_string(input.getKey(key)) + std::to_string(input.getKeyDown(key)) + std::to_string(input.getKeyUp(key)));
    }
};
DUSK_COMPONENT(InputKeyWatcher);

// The engine comes from the base class and is constructed before this reference is bound to its
// Input.
class InputFrames : public testsupport::EngineTest {
protected:
    Input& input = Input::of(engine);
};

TEST_F(InputFrames, UpdatesSeeEachFramesKeysIncludingPressAndReleaseInOneFrame) {
    auto* watcher = object().AddComponent<InputKeyWatcher>();
    input.play(timeline(
        "1 press A\n3 release A\n"
        "5 press A\n5 release A\n"              // both in one frame: pressed and released, not held
        "8 press A\n9 release A\n9 press A\n"  // let go and pressed again: both, and still held
        "11 release A\n"));
    // Frames count from 0, so twelve of them reach the last scripted line at frame 11.
    frames(12);
    // Frame 5 reads 011, since the key went down and up again before anyone could see it held.
    // Frame 9 reads 111: released and pressed anew, so down and up are both reported while the key
    // ends up held. Down and up last a single frame, which is why frame 10 is back to 100.
    std::vector<std::string> expected = {"000", "110", "100", "001", "000", "011", "000", "000", "110", "111", "100", "001"};
    EXPECT_EQ(watcher->seen, expected);
}

// Holds are tracked per device, not as a plain count. With a count, the second keyboard release
// would bring two presses down to zero and let go of the key while the gamepad still holds it.
TEST_F(InputFrames, AKeyHeldByTwoDevicesGoesUpWithTheLast) {
    struct Step {
        Key key;
        bool down;
        Input::Source source;
        const char* state;  // held down up after the frame
    };
    // The gamepad's press gives 100, not 110: a key that is already held does not go down again.
    // The up flag appears at the last step, when no device holds the key any more.
    for (const Step& s : {Step{Key::Left, true, Input::Source::Keyboard, "110"},
                          Step{Key::Left, true, Input::Source::GamepadButton, "100"},
                          Step{Key::Left, false, Input::Source::Keyboard, "100"},
                          Step{Key::Left, false, Input::Source::Keyboard, "100"},  // a second release changes nothing
                          Step{Key::Left, false, Input::Source::GamepadButton, "001"}}) {
        input.queueKey(s.key, s.down, s.source);
        frames(1);
        std::string state = std::to_string(input.getKey(Key::Left)) + std::to_string(input.getKeyDown(Key::Left)) +
                            std::to_string(input.getKeyUp(Key::Left));
        EXPECT_EQ(state, s.state);
    }
    EXPECT_FALSE(input.getKey(Key::None));
}

// A line without an id goes to the nearest pointer that is down: (20, 20) moves pointer 0 at (10,
// 10), and (490, 490) lifts pointer 1 at (500, 500). Ids are handed out again once free, so the
// first down of frame 3 gets the 0 that the tap used.
TEST_F(InputFrames, PointerTapsDownsMovesAndUpsWithIds) {
    input.play(timeline(
        "2 tap 100 200\n"
        "3 down 10 10\n3 down 500 500\n"
        "4 move 20 20\n"
        "5 up 490 490\n"   // nearest: the second pointer
        "6 up 0 0\n"));
    using P = PointerPhase;
    std::vector<std::vector<PointerEvent>> expected = {
        {}, {},
        {{0, P::Down, {100, 200}}, {0, P::Up, {100, 200}}},
        {{0, P::Down, {10, 10}}, {1, P::Down, {500, 500}}},
        {{0, P::Move, {20, 20}}},
        {{1, P::Up, {490, 490}}},
        {{0, P::Up, {0, 0}}},
    };
    // Pointers still down after each frame. The tap of frame 2 goes down and up within that frame,
    // so it counts as 0 there although it left two events.
    std::vector<size_t> downAfter = {0, 0, 0, 2, 2, 1, 0};
    for (size_t f = 0; f < expected.size(); ++f) {
        frames(1);
        EXPECT_EQ(input.pointerEvents(), expected[f]) << "frame " << f;
        EXPECT_EQ(input.pointers().size(), downAfter[f]) << "frame " << f;
    }
}

// Sets the scancode but no keycode, so the mapping under test is the one by physical key, not by
// the letter of the keyboard layout.
SDL_Event keyboard(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event padButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// SDL stick values run from -32768 to 32767 with 0 at rest; negative is left or up.
SDL_Event padAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// SDL_Event is a union, and its motion and button members are laid out differently, so the fields
// have to be written through the member that belongs to the type. The argument which tells a real
// mouse from the copies SDL makes of touches.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = button;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The default
// touch id stands for an ordinary touch device, as opposed to SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(InputFrames, KeyboardAndGamepadMapOntoEngineKeys) {
    struct Case {
        SDL_Event down, up;
        Key key;
        bool back = false;  // menus step back on the press
    };
    // Several inputs may share a key, but stepping back depends on what was pressed, not on the
    // resulting key: the gamepad's B and the keyboard's L both give Key::L, and only B counts as
    // back. For the stick rows, returning to 0 is the release.
    const Case cases[] = {
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_A), keyboard(SDL_KEYUP, SDL_SCANCODE_A), Key::A},
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_Z), keyboard(SDL_KEYUP, SDL_SCANCODE_Z), Key::Z},
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_0), keyboard(SDL_KEYUP, SDL_SCANCODE_0), Key::Digit0},
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_9), keyboard(SDL_KEYUP, SDL_SCANCODE_9), Key::Digit9},
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_F12), keyboard(SDL_KEYUP, SDL_SCANCODE_F12), Key::F12},
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER), keyboard(SDL_KEYUP, SDL_SCANCODE_KP_ENTER), Key::Return},
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_LCTRL), keyboard(SDL_KEYUP, SDL_SCANCODE_LCTRL), Key::LeftControl},
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_LEFT), keyboard(SDL_KEYUP, SDL_SCANCODE_LEFT), Key::Left},
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), keyboard(SDL_KEYUP, SDL_SCANCODE_ESCAPE), Key::Escape, true},
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_L), keyboard(SDL_KEYUP, SDL_SCANCODE_L), Key::L},  // the gamepad's B key, not back
        {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP), padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP), Key::Up},
        {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), Key::Space},
        {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X), Key::J},
        {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y), padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y), Key::K},
        {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), Key::L, true},
        {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Key::LeftShift},
        {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START), padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), Key::Escape, true},
        {padAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000), padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), Key::Left},
        {padAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000), padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0), Key::Down},
    };
    for (const Case& c : cases) {
        // Press and release go into separate frames so that the down and up flags can be checked
        // apart. Releasing before the next case also keeps a key shared by two rows, such as
        // Escape, from still being held.
        input.handleSdlEvent(c.down);
        frames(1);
        EXPECT_TRUE(input.getKeyDown(c.key)) << keyName(c.key);
        EXPECT_EQ(input.backDown(), c.back) << keyName(c.key);
        input.handleSdlEvent(c.up);
        frames(1);
        EXPECT_TRUE(input.getKeyUp(c.key)) << keyName(c.key);
        // Back is reported for the frame of the press alone and must be gone by the release.
        EXPECT_FALSE(input.backDown()) << keyName(c.key);
    }
}

TEST_F(InputFrames, KeyRepeatsAndUnmappedKeysAreIgnored) {
    input.handleSdlEvent(keyboard(SDL_KEYDOWN, SDL_SCANCODE_W));
    frames(1);
    input.handleSdlEvent(keyboard(SDL_KEYUP, SDL_SCANCODE_W));
    input.handleSdlEvent(keyboard(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // a repeat arriving late is not a new press
    input.handleSdlEvent(keyboard(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK));
    frames(1);
    // Had the late repeat counted as a press, the key would have been let go and pressed again in
    // this frame, and both checks below would fail.
    EXPECT_TRUE(input.getKeyUp(Key::W));
    EXPECT_FALSE(input.getKey(Key::W));
    EXPECT_FALSE(input.getKeyDown(Key::W));
}

// Two thresholds keep a stick resting near the edge from flickering. -15000 is too weak to press,
// -17000 presses, -13000 still holds although it is weaker than the first value, and -11000 lets
// go. Going straight from 20000 to -20000 has to release Right and press Left from one event.
TEST_F(InputFrames, StickLeansPastAThresholdAndLetsGoBelowALowerOne) {
    struct Step {
        Sint16 x;
        bool left, right;
    };
    for (const Step& s : {Step{-15000, false, false}, Step{-17000, true, false}, Step{-13000, true, false},
                          Step{-11000, false, false}, Step{20000, false, true}, Step{-20000, true, false}}) {
        input.handleSdlEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, s.x));
        frames(1);
        EXPECT_EQ(input.getKey(Key::Left), s.left) << s.x;
        EXPECT_EQ(input.getKey(Key::Right), s.right) << s.x;
    }
}

TEST_F(InputFrames, MouseAndFingersBecomePointersInReferencePixels) {
    // Mouse positions arrive in this space and are scaled to 1280 by 720, so (2560, 1440) becomes
    // (1280, 720). Fingers are scaled from their fractions instead: (0.25, 0.5) becomes (320,
    // 360).
    input.setMouseSpace({2560, 1440});
    input.handleSdlEvent(mouse(SDL_MOUSEMOTION, 100, 100));                       // hover: no pointer
    input.handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 200, 200, 0, SDL_BUTTON_RIGHT));  // only the left button
    input.handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)); // SDL's copy of the mouse
    input.handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 2560, 1440));
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    input.handleSdlEvent(finger(SDL_FINGERMOTION, 7, 0.5f, 1.0f));
    // The finger, at (640, 720), is nearer to this point than the mouse's last position, (1280,
    // 720). The release must still lift pointer 0, so live devices are matched to their own
    // pointer, not to the nearest.
    input.handleSdlEvent(mouse(SDL_MOUSEBUTTONUP, 0, 0));
    frames(1);
    using P = PointerPhase;
    std::vector<PointerEvent> expected = {
        {0, P::Down, {1280, 720}}, {1, P::Down, {320, 360}}, {1, P::Move, {640, 720}}, {0, P::Up, {0, 0}}};
    EXPECT_EQ(input.pointerEvents(), expected);
    ASSERT_EQ(input.pointers().size(), 1u);
    // The finger keeps id 1 after pointer 0 has gone; pointers still down are not renumbered.
    EXPECT_EQ(input.pointers()[0].id, 1);
}

// Returns the whole text, or an empty string if the file cannot be opened, which then shows up as
// a mismatch in the comparison.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Everything one frame left in Input, for comparing two runs.
std::string snapshot(const Input& input) {
    std::string s;
    for (int k = 1; k < kKeyCount; ++k) {
        Key key = static_cast<Key>(k);
        // Idle keys are left out, which keeps a failed comparison readable.
        if (input.getKey(key) || input.getKeyDown(key) || input.getKeyUp(key))
            s += std::string(keyName(key)) + ":" + std::to_string(input.getKey(key)) + std::to_string(input.getKeyDown(key)) +
                 std::to_string(input.getKeyUp(key)) + " ";
    }
    // Written in the order they were reported, so two runs with the same pointer events in a
    // different order count as different.
    for (const PointerEvent& p : input.pointerEvents())
        s += 'p' + std::to_string(p.id) + ":" + std::to_string(static_cast<int>(p.phase)) + "@" + std::to_string(p.position.x) +
             "," + std::to_string(p.position.y) + " ";
    return s;
}

TEST(InputRecording, ARecordedRunReadsBackAndReplaysTheSame) {
    auto file = std::filesystem::temp_directory_path() / ("duskrunner-record-" + std::to_string(::getpid()) + ".txt");
    // Each inner list holds the events of one frame, mixing all the device kinds. The last one is
    // empty, to check that nothing lingers into a quiet frame.
    std::vector<std::vector<SDL_Event>> live = {
        {keyboard(SDL_KEYDOWN, SDL_SCANCODE_D), mouse(SDL_MOUSEBUTTONDOWN, 640, 360)},
        {mouse(SDL_MOUSEMOTION, 700, 400), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)},
        {keyboard(SDL_KEYUP, SDL_SCANCODE_D), keyboard(SDL_KEYDOWN, SDL_SCANCODE_D)},
        {finger(SDL_FINGERMOTION, 3, 0.75f, 0.25f), mouse(SDL_MOUSEBUTTONUP, 700, 400),
         padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)},
        {padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), finger(SDL_FINGERUP, 3, 0.75f, 0.25f),
         padAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000)},
        {padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), keyboard(SDL_KEYDOWN, SDL_SCANCODE_SPACE), keyboard(SDL_KEYUP, SDL_SCANCODE_SPACE)},
        {},
    };
    std::vector<std::string> liveFrames;
    {
        // This engine ends with the block, before the record is read back.
        Engine engine;
        Input& input = Input::of(engine);
        input.setMouseSpace({2560, 1440});
        std::string error;
        ASSERT_TRUE(input.startRecording(file, error)) << error;
        for (const auto& events : live) {
            // Events handed over before a frame are recorded under that frame's number, starting
            // at 0.
            for (const SDL_Event& e : events) input.handleSdlEvent(e);
            engine.frame(1.0f / 60);
            liveFrames.push_back(snapshot(input));
        }
    }
    // The record holds results, not devices: the gamepad's A is written as Space, the stick as
    // Left, and the mouse at (640, 360) as (320, 180). Pointer ids are written while two pointers
    // are down, as in frame 3, and left out when there is just one to mean, as in frames 1 and 4.
    EXPECT_EQ(readFile(file),
              "0 press D\n0 down 320 180\n"
              "1 move 350 200\n1 down 640 360\n"
              "2 release D\n2 press D\n"
              "3 move 960 180 1\n3 up 350 200 0\n3 press Space\n"
              "4 release Space\n4 up 960 180\n4 press Left\n"
              "5 release Left\n5 press Space\n5 release Space\n");

    std::string error;
    auto replay = InputTimeline::load(file, error);
    ASSERT_TRUE(replay) << error;
    // No mouse space is set this time, since the recorded positions are already scaled.
    Engine engine;
    Input& input = Input::of(engine);
    input.play(*replay);
    for (size_t f = 0; f < live.size(); ++f) {
        engine.frame(1.0f / 60);
        // Replay starts from frame 0 in a new engine, so equal indexes mean equal moments. The
        // first frame that differs is named.
        EXPECT_EQ(snapshot(input), liveFrames[f]) << "frame " << f;
    }
    std::filesystem::remove(file);
}

TEST(InputRecording, AFileThatCannotBeCreatedIsReported) {
    Engine engine;
    std::string error;
    // The missing directory is not created on the way; the call fails and the message starts with
    // the path.
    EXPECT_FALSE(Input::of(engine).startRecording("/nonexistent/dir/run.txt", error));
    EXPECT_EQ(error, "/nonexistent/dir/run.txt: cannot create the input record");
}

}  // namespace
