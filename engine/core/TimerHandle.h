#pragma once

#include <memory>

#include "engine/core/LifeToken.h"

namespace engine {

// Shared between a scheduled call and its handles.
struct TimerState {
    LifeWatch owner;
    bool cancelled = false;
    bool done = false;
};

// Cancels a scheduled call; harmless after it ran or was cancelled.
class TimerHandle {
public:
    TimerHandle() = default;
    void Cancel();
    // Still going to run (again): not run out, not cancelled, its owner alive.
    bool Active() const;

private:
    friend class TimerQueue;
    explicit TimerHandle(std::weak_ptr<TimerState> state) : state(std::move(state)) {}
    std::weak_ptr<TimerState> state;
};

}  // namespace engine
