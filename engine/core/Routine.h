#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct RoutineTask;

struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
};
struct Seconds {
    explicit Seconds(float seconds) : seconds(seconds) {}
    float seconds;
};
struct RealSeconds {
    explicit RealSeconds(float seconds) : seconds(seconds) {}
    float seconds;
};

// A routine is a C++20 coroutine started on a behaviour:
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
// It runs at once up to its first wait, and stops when it returns, when StopRoutine is called
// with its handle, and when its behaviour is disabled or destroyed. Waits:
//   NextFrame      resumes in the routine phase of the next frame;
//   EndOfFrame     resumes after this frame's render (the next frame's when already past it);
//   WaitUntil(p)   goes on at once if p() holds, else checks p once a frame from the next frame;
//   Seconds(s)     game time (scaled); RealSeconds(s) unscaled time; both wait at least a frame;
//   co_await Other()  runs another routine inside this one and goes on when it ends.
// An exception leaving a routine is logged and ends it. Only these waits can be awaited.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a routine asks for when it suspends; read by the runner.
    enum class Wait { None, NextFrame, EndOfFrame, Until, GameSeconds, RealSeconds };

    struct WaitAwaiter {
        Wait wait;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle) const noexcept;
        void await_resume() const noexcept {}
    };
    struct UntilAwaiter {
        std::function<bool()> predicate;
        bool await_ready() const { return !predicate || predicate(); }
        void await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };
    struct NestedAwaiter {
        explicit NestedAwaiter(Handle child) noexcept : child(child) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        ~NestedAwaiter();
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(NextFrame) const noexcept { return {Wait::NextFrame, 0.0}; }
        WaitAwaiter await_transform(EndOfFrame) const noexcept { return {Wait::EndOfFrame, 0.0}; }
        WaitAwaiter await_transform(Seconds s) const noexcept {
            return {Wait::GameSeconds, s.seconds};
        }
        WaitAwaiter await_transform(RealSeconds s) const noexcept {
            return {Wait::RealSeconds, s.seconds};
        }
        UntilAwaiter await_transform(WaitUntil w) const { return {std::move(w.predicate)}; }
        NestedAwaiter await_transform(Routine&& other) const noexcept {
            return NestedAwaiter(other.Release());
        }
    };

    Routine(Routine&& other) noexcept : handle(other.Release()) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to whoever runs it (the runner or an awaiting routine).
    Handle Release() noexcept {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

}  // namespace engine
