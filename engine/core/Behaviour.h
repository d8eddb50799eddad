#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

// A component with hooks. Order: Awake and OnEnable when created active (or on first activation);
// Start once before the first Update; Update and LateUpdate every frame while active and enabled;
// OnDisable on deactivation; OnDestroy (after OnDisable) at the end of the frame of Destroy.
class Behaviour : public Component {
public:
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Game-time calls tied to this behaviour; destroyed behaviours never get called.
    TimerHandle Invoke(float delaySeconds, std::function<void()> fn);
    TimerHandle InvokeRepeating(float firstSeconds, float everySeconds, std::function<void()> fn);
    void CancelInvoke();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
};

}  // namespace engine
