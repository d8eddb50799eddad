#pragma once

#include <functional>
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

// Hooks other engine layers plug into the frame without core knowing them.
enum class FrameStage {
    Input,   // platform events and input actions, first in the frame
    Tweens,  // after routines and timers, before LateUpdate
    Render,  // after LateUpdate, skipped while the application is paused
};

// Owns the world of objects, the clock, routines and timers, and runs frames in this order:
// input; Start of new behaviours; Update; routines and timers due; tweens and delayed calls;
// LateUpdate; render; end-of-frame waits; deferred destruction; pending scene load.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock);
    ~Runtime();  // destroys every object, persistent ones too
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    void Frame();
    // Runs frames until quit is requested; sleeps to the target frame rate on a paced clock.
    void Run();
    void RequestQuit();
    bool QuitRequested() const;

    using StageFn = std::function<void()>;
    void SetStage(FrameStage stage, StageFn fn);

    // Application events from the platform layer.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool Paused() const;

    Clock& clock();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
