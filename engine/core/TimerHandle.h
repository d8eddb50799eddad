#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/LifeToken.h"

namespace engine {

// Shared between a scheduled call and its handles. The queue reuses a state for a later call once
// its own is over; the generation tells the handles of the earlier call apart.
struct TimerState {
    LifeWatch owner;
    std::uint64_t generation = 0;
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
    explicit TimerHandle(const std::shared_ptr<TimerState>& state)
        : state(state), generation(state->generation) {}
    // The state while it still belongs to this handle's call, else null.
    std::shared_ptr<TimerState> Own() const;

    std::weak_ptr<TimerState> state;
    std::uint64_t generation = 0;
};

}  // namespace engine
