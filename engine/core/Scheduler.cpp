/*
 * Checks delayed and repeating calls and adds them to the current Runtime's queue for game or real
 * time. Both public forms shown here go through Schedule with a null key. Refused calls return an
 * empty handle, and accepted ones fire from Runtime::Frame, after the routines.
 */
#include "engine/core/Scheduler.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

TimerHandle Scheduler::Invoke(LifeWatch owner, float delaySeconds, std::function<void()> fn,
                              TimeKind kind) {
    return Schedule(std::move(owner), nullptr, delaySeconds, 0.0f, false, std::move(fn), kind);
}

TimerHandle Scheduler::InvokeRepeating(LifeWatch owner, float firstSeconds, float everySeconds,
                                       std::function<void()> fn, TimeKind kind) {
    return Schedule(std::move(owner), nullptr, firstSeconds, everySeconds, true, std::move(fn),
                    kind);
}

TimerHandle Scheduler::Schedule(LifeWatch owner, const void* key, float firstSeconds,
                                float everySeconds, bool repeating, std::function<void()> fn,
                                TimeKind kind) {
    if (!fn) {
        Log::Warning("A scheduled call without a function was refused");
        return {};
    }
    // Refuses NaN and infinity only; a negative delay passes and is raised to 0 below.
    if (!std::isfinite(firstSeconds)) {
        Log::Warning("A scheduled call with a delay of " + std::to_string(firstSeconds) +
                     " s was refused");
        return {};
    }
    if (repeating && !(std::isfinite(everySeconds) && everySeconds > 0.0f)) {
        Log::Warning("A repeating call every " + std::to_string(everySeconds) +
                     " s was refused: the interval must be more than 0");
        return {};
    }
    // A call for an owner already gone is dropped without a warning; a watch that watches nothing
    // passes.
    if (owner.Watching() && !owner.Alive()) {
        return {};
    }
    Runtime& runtime = Runtime::Current();
    // Must be the same clock that Runtime::Frame gives this queue's FireDue.
    const double now = kind == TimeKind::Game ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
    // An interval of 0 stands for a single call, which cannot be mistaken for a repeating one, as
    // those were checked to be above 0.
    return runtime.timers(kind).Add(
        std::move(owner), key, now, std::fmax(0.0, static_cast<double>(firstSeconds)),
        repeating ? static_cast<double>(everySeconds) : 0.0, std::move(fn));
}

}  // namespace engine
