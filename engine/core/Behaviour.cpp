/*
 * Forwards a behaviour's requests to the runtime's world, routine runner and timers, passing
 * itself along as the owner. Those services must therefore be reachable through Runtime::Current()
 * whenever these methods are called.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    Runtime::Current().world().SetEnabled(*this, value);
}

bool Behaviour::isActiveAndEnabled() const {
    return isEnabled && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Tested apart from the enabled state so that the warning names the real cause; both refusals
    // return an empty handle.
    if (IsDestroyed()) {
        Log::Warning("StartRoutine on a destroyed behaviour of '" + gameObject().name() +
                     "' ignored");
        return {};
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("StartRoutine ignored: the behaviour on '" + gameObject().name() +
                     "' is not active and enabled");
        return {};
    }
    return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    Runtime::Current().routines().Stop(handle, *this);
}

void Behaviour::StopAllRoutines() {
    Runtime::Current().routines().StopAll(*this);
}

TimerHandle Behaviour::Invoke(float delaySeconds, std::function<void()> fn, TimeKind kind) {
    // A single call passes no interval and false for repeating. The watch carries the behaviour's
    // lifetime, while the this pointer is the key CancelInvoke cancels by.
    return Scheduler::Schedule(Watch(), this, delaySeconds, 0.0f, false, std::move(fn), kind);
}

TimerHandle Behaviour::InvokeRepeating(float firstSeconds, float everySeconds,
                                       std::function<void()> fn, TimeKind kind) {
    return Scheduler::Schedule(Watch(), this, firstSeconds, everySeconds, true, std::move(fn),
                               kind);
}

void Behaviour::CancelInvoke() {
    // Game and real timers are separate, so both are cleared whichever kind the calls were made
    // with.
    Runtime& runtime = Runtime::Current();
    runtime.timers(TimeKind::Game).CancelAll(this);
    runtime.timers(TimeKind::Real).CancelAll(this);
}

}  // namespace engine
