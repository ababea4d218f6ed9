#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//     Routine Blink() { for (;;) { flash(); co_await WaitSeconds{0.2f}; } }
//     StartRoutine(Blink());
// A routine runs at once up to its first wait. It ends when it returns, when stopped, or when its
// component's object is deactivated or destroyed; disabling the component alone does not end it.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
class RoutineScheduler;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, GameTime, Realtime, Until, While, EndOfFrame, Routine };

struct WaitState {
    WaitKind kind = WaitKind::None;
    int frame = 0;        // frame the wait began; time waits never resume in that frame
    double until = 0;     // game or real time to resume at
    std::function<bool()> condition;
    uint64_t routine = 0;  // awaited routine
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        RoutineScheduler* scheduler = nullptr;
        Component* owner = nullptr;
        uint64_t id = 0;

        // Frames are reused from a free list per size: pooled objects start routines on every enable.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await Child();` starts the child on the same component and waits for it to end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

namespace detail {
void beginWait(Routine::Handle h, WaitKind kind, double until = 0, std::function<bool()> condition = {},
               uint64_t routine = 0);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::beginWait(h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Game time; stalls while the time scale is 0. A wait of 0 or less resumes on the next frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Unscaled time: runs on while the game is paused.
struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::beginWait(h, WaitKind::Until, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::beginWait(h, WaitKind::While, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};

// Resumes after this frame has rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::beginWait(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere to end.
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
