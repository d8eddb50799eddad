/*
 * Hosts the game loop. Run repeats Step, which runs a Frame, or the pause wait while paused, and
 * delivers the quit hooks once quit is requested. Frame first moves the shared Time state on, then
 * passes control through stages, objects, routines and timers, which all read that same time.
 * Stages and application hooks go through SafeCall, so one that throws is logged and the rest
 * still run.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Fatal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Runtime* current = nullptr;

const char* StageName(FrameStage stage) {
    switch (stage) {
        case FrameStage::Input:
            return "The input stage";
        case FrameStage::Network:
            return "The network stage";
        case FrameStage::Physics:
            return "The physics stage";
        case FrameStage::Tweens:
            return "The tween stage";
        case FrameStage::Render:
            return "The render stage";
    }
    return "A stage";
}
}  // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : frameClock(std::move(clock)), logBefore(Log::Switches()) {
    if (current) {
        Fatal("a second Runtime was created while one exists");
    }
    if (!frameClock) {
        Fatal("a Runtime needs a clock");
    }
    // Set only after both checks have passed.
    current = this;
    // Time::state is static and outlives a Runtime, so values left by an earlier one are wiped
    // here.
    Time::state = TimeState{};
    startClock = lastClock = frameClock->Now();
}

Runtime::~Runtime() {
    // Objects go first, while services and Current() still work for their destruction hooks;
    // current is cleared last for the same reason.
    objects.DestroyAll();
    serviceRegistry.Clear();
    Log::SetSwitches(logBefore);
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) {
        Fatal("no Runtime exists: create one before using objects, routines, timers or scenes");
    }
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

TimerQueue& Runtime::timers(TimeKind kind) {
    return kind == TimeKind::Game ? gameTimers : realTimers;
}

void Runtime::SetStage(FrameStage stage, StageFn fn) {
    stages[static_cast<std::size_t>(stage)] = std::move(fn);
}

bool Runtime::HasStage(FrameStage stage) const {
    return static_cast<bool>(stages[static_cast<std::size_t>(stage)]);
}

void Runtime::RunStage(FrameStage stage) {
    if (const StageFn& fn = stages[static_cast<std::size_t>(stage)]) {
        SafeCall(fn, [stage] { return StageName(stage); });
    }
}

void Runtime::AdvanceTime() {
    frameClock->BeginFrame();
    const double now = frameClock->Now();
    // A clock that steps backwards gives a step of 0, so game time never runs back through it.
    const double step = std::max(0.0, now - lastClock);
    lastClock = now;
    TimeState& t = Time::state;
    // With a step of 2.0 s, a maximumDeltaTime of 0.25 and a timeScale of 0.5, unscaled time gains
    // 0.25 and game time 0.125.
    const double unscaled = std::min(step, static_cast<double>(t.maximumDeltaTime));
    const double scaled = unscaled * static_cast<double>(t.timeScale);
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(scaled);
    t.unscaledTime += unscaled;
    t.time += scaled;
    // Taken from the clock and not summed, so neither the step limit nor a pause holds it back.
    t.realtime = now - startClock;
    ++t.frameCount;
}

void Runtime::Frame() {
    if (inFrame) {
        Log::Error("Runtime::Frame was called from inside a frame; ignored");
        return;
    }
    inFrame = true;
    AdvanceTime();
    RunStage(FrameStage::Input);
    RunStage(FrameStage::Network);
    RunStage(FrameStage::Physics);
    objects.StartPending();
    objects.Update();
    routineRunner.ResumeDue();
    gameTimers.FireDue(Time::timeAsDouble());
    realTimers.FireDue(Time::unscaledTimeAsDouble());
    RunStage(FrameStage::Tweens);
    objects.LateUpdate();
    // Only a direct call of Frame gets here while paused, since Step does not call it then.
    // EndOfFrame routines are still resumed.
    if (!paused) {
        RunStage(FrameStage::Render);
    }
    routineRunner.ResumeEndOfFrame();
    objects.DestroyPending();
    // Last in the frame, so a load asked for by any earlier part takes effect in this same frame.
    sceneLoader.LoadPending(objects);
    inFrame = false;
}

bool Runtime::Step() {
    if (!quitRequested) {
        if (paused) {
            WaitWhilePaused();
        } else {
            Frame();
        }
    }
    // Tested again, so a quit requested during the frame or the pause wait is delivered in this
    // pass, with no further frame.
    if (quitRequested) {
        DeliverQuit();
        return false;
    }
    return true;
}

void Runtime::Run() {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const Clock::time_point start = Clock::now();
        // Read before Step, which may change the pause state; a pass spent in the pause wait gets
        // no frame-rate sleep on top.
        const bool framing = !paused;
        if (!Step()) {
            return;
        }
        const int fps = Time::targetFrameRate();
        if (framing && frameClock->Paced() && fps > 0) {
            // Measured from the start of the pass: at 50 fps a frame that took 12 ms sleeps 8 ms,
            // and one that took 25 ms does not sleep.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(1.0 / fps)));
        }
    }
}

void Runtime::WaitWhilePaused() {
    if (pauseWait) {
        SafeCall(pauseWait, [] { return "The pause wait"; });
    } else {
        // Keeps the loop from spinning when the host gave no pause wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Runtime::RequestQuit() {
    quitRequested = true;
}

void Runtime::NotifyFocus(bool hasFocus) {
    if (hasFocus == focused) {
        return;
    }
    // Changed before the hooks run, so they read the new state from Focused().
    focused = hasFocus;
    objects.ForEachLive([hasFocus](Behaviour& b) {
        SafeCall([&] { b.OnApplicationFocus(hasFocus); },
                 [&] { return "OnApplicationFocus of '" + b.gameObject().name() + "'"; });
    });
}

void Runtime::NotifyPause(bool pause) {
    if (pause == paused) {
        return;
    }
    paused = pause;
    const double now = frameClock->Now();
    if (pause) {
        pausedAt = now;
    } else {
        // Frames run while paused (by a test or a script) count; the idle span after them not.
        lastClock += std::max(0.0, now - std::max(pausedAt, lastClock));
    }
    objects.ForEachLive([pause](Behaviour& b) {
        SafeCall([&] { b.OnApplicationPause(pause); },
                 [&] { return "OnApplicationPause of '" + b.gameObject().name() + "'"; });
    });
}

void Runtime::NotifyQuit() {
    // The hooks run here at once; the later DeliverQuit in Step then finds quitDelivered set and
    // does nothing.
    DeliverQuit();
    RequestQuit();
}

void Runtime::DeliverQuit() {
    if (quitDelivered) {
        return;
    }
    // Set before the loop, so a hook that calls NotifyQuit does not start a second round.
    quitDelivered = true;
    objects.ForEachLive([](Behaviour& b) {
        SafeCall([&] { b.OnApplicationQuit(); },
                 [&] { return "OnApplicationQuit of '" + b.gameObject().name() + "'"; });
    });
}

}  // namespace engine
