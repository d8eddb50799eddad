#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/RuntimeServices.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TimerQueue.h"
#include "engine/core/World.h"

namespace engine {

// Hooks other engine layers plug into the frame without core knowing them.
enum class FrameStage {
    Input,    // platform events and input actions, first in the frame
    Network,  // finished HTTP requests, right after input
    Physics,  // trigger overlaps, right after input and before Start
    Tweens,   // after routines and timers, before LateUpdate
    Render,   // after LateUpdate, skipped while the application is paused
};

// The one current host of the game: owns the clock, the objects, routines, timers, scenes and the
// services other layers register (tweens, physics, preferences), and runs frames in this order:
// time step; Input; Network; Physics; Start of new behaviours; Update; routines due; timers due
// (game time, then real time); Tweens; LateUpdate; Render (not while paused); EndOfFrame routines;
// deferred destruction; pending scene load.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock);
    // Destroys every object, persistent ones too, with their hooks, then every service, and puts
    // the log's switches back as they were before this runtime.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Stops the program when no Runtime exists: everything in core needs one.
    static Runtime& Current();
    static bool Exists();

    void Frame();
    // One pass of Run's loop, for hosts whose platform drives the loop (a browser's animation
    // frames): a frame, or the pause wait while paused. False once quit is requested, and then
    // OnApplicationQuit has been delivered.
    bool Step();
    // Runs frames until quit is requested; sleeps to the target frame rate on a paced clock.
    // While the application is paused it runs none and calls the pause wait instead.
    void Run();
    // What Run does while paused, over and over until a resume or quit arrives: the host blocks
    // here until the platform has news and delivers it. Without one Run sleeps briefly.
    void SetPauseWait(std::function<void()> wait) { pauseWait = std::move(wait); }
    void RequestQuit();
    bool QuitRequested() const { return quitRequested; }

    using StageFn = std::function<void()>;
    // One function per stage; setting another replaces it, an empty one clears it.
    void SetStage(FrameStage stage, StageFn fn);
    bool HasStage(FrameStage stage) const;

    // Application events from the platform layer; hooks run only when the state changes.
    // Losing focus changes nothing else. The clock time that passes while paused with no frame
    // run is left out of the next step, so game and unscaled time go on where they stopped;
    // realtimeSinceStartup keeps counting.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    // The platform asks the application to close: OnApplicationQuit, then quit is requested.
    void NotifyQuit();
    bool Paused() const { return paused; }
    bool Focused() const { return focused; }

    Clock& clock() { return *frameClock; }
    World& world() { return objects; }
    RoutineRunner& routines() { return routineRunner; }
    TimerQueue& timers(TimeKind kind);
    SceneLoader& scenes() { return sceneLoader; }
    RuntimeServices& services() { return serviceRegistry; }

private:
    void AdvanceTime();
    void RunStage(FrameStage stage);
    void WaitWhilePaused();
    void DeliverQuit();

    std::unique_ptr<Clock> frameClock;
    LogSwitches logBefore;
    RuntimeServices serviceRegistry;
    RoutineRunner routineRunner;
    TimerQueue gameTimers;
    TimerQueue realTimers;
    World objects{routineRunner};
    SceneLoader sceneLoader;
    std::array<StageFn, 5> stages;
    std::function<void()> pauseWait;
    double lastClock = 0.0;
    double pausedAt = 0.0;
    double startClock = 0.0;
    bool inFrame = false;
    bool quitRequested = false;
    bool quitDelivered = false;
    bool paused = false;
    bool focused = true;
};

}  // namespace engine
