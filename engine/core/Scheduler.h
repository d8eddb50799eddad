#pragma once

#include <functional>
#include <memory>

#include "engine/core/LifeToken.h"

namespace engine {

enum class TimeKind { Game, Real };

// Cancels a scheduled call; harmless after it ran or was cancelled.
class TimerHandle {
public:
    TimerHandle() = default;
    void Cancel();
    bool Active() const;

private:
    friend class Scheduler;
    std::weak_ptr<bool> cancelled;
};

// Delayed and repeating calls on game time (scaled) or real time (unscaled), fired in the frame's
// timer stage in due order. A call tied to an owner never runs once the owner is destroyed.
class Scheduler {
public:
    static TimerHandle Invoke(LifeWatch owner, float delaySeconds, std::function<void()> fn,
                              TimeKind kind = TimeKind::Game);
    static TimerHandle InvokeRepeating(LifeWatch owner, float firstSeconds, float everySeconds,
                                       std::function<void()> fn, TimeKind kind = TimeKind::Game);
};

}  // namespace engine
