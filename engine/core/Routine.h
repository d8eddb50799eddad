#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/LifeToken.h"

namespace engine {

// A routine is a C++20 coroutine started on a behaviour:
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
// It stops when it returns, when StopRoutine is called with its handle, and when its behaviour
// is disabled or destroyed. Waits: NextFrame, EndOfFrame, WaitUntil(pred), Seconds (game time),
// RealSeconds (unscaled time), and co_await of another Routine (runs it to its end first).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Implementation detail for the scheduler; see Routine.cpp.
    Handle Release();

    struct promise_type;

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};

// Refers to a running routine; stays valid (and reports not running) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Running() const;

private:
    friend class RoutineRunner;
    std::weak_ptr<void> state;
};

}  // namespace engine
