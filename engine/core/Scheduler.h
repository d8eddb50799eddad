#pragma once

#include <functional>

#include "engine/core/LifeToken.h"
#include "engine/core/TimerHandle.h"

namespace engine {

enum class TimeKind { Game, Real };

// Delayed and repeating calls on game time (scaled) or real time (unscaled), fired in the frame's
// timer phase (after routines) in due order, game-time calls first. A call is due in the first
// timer phase whose time has reached it, so Invoke(0, ...) from Update runs later that frame.
// Repeats keep an exact cadence (first, first + every, first + 2 every, ...) and catch up when one
// frame spans several. A call tied to an owner never runs once the owner is destroyed; an empty
// LifeWatch means no owner. A negative delay counts as 0; a non-finite delay, a repeat interval
// that is not more than 0, or an empty function is refused with a warning (inactive handle).
class Scheduler {
public:
    static TimerHandle Invoke(LifeWatch owner, float delaySeconds, std::function<void()> fn,
                              TimeKind kind = TimeKind::Game);
    static TimerHandle InvokeRepeating(LifeWatch owner, float firstSeconds, float everySeconds,
                                       std::function<void()> fn, TimeKind kind = TimeKind::Game);

private:
    friend class Behaviour;
    // key groups the calls of one behaviour for CancelInvoke.
    static TimerHandle Schedule(LifeWatch owner, const void* key, float firstSeconds,
                                float everySeconds, bool repeating, std::function<void()> fn,
                                TimeKind kind);
};

}  // namespace engine
