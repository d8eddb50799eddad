#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Scheduler.h"

namespace engine {

// A component with hooks. Awake when its object is first active (even if the behaviour is
// disabled); OnEnable whenever it becomes enabled on an active object; Start once, in the Start
// phase before its first Update; Update and LateUpdate every frame while live; OnDisable when it
// stops being enabled and active; at the end of the frame of Destroy, OnDisable (if it was live)
// then OnDestroy (if it had woken).
class Behaviour : public Component {
public:
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait. Refused (with a warning) unless the
    // behaviour is enabled on an active object (Awake may start one); it stops on disable and
    // on destroy.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this behaviour started; the handle is cleared.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Calls tied to this behaviour: cancelled by CancelInvoke or when it is destroyed (not when
    // disabled). Game time by default.
    TimerHandle Invoke(float delaySeconds, std::function<void()> fn,
                       TimeKind kind = TimeKind::Game);
    TimerHandle InvokeRepeating(float firstSeconds, float everySeconds, std::function<void()> fn,
                                TimeKind kind = TimeKind::Game);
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
    friend class Runtime;
    friend class RoutineRunner;
    bool isEnabled = true;
    bool awoken = false;
    bool live = false;
    bool started = false;
    bool destroyHookDone = false;
    int routineCount = 0;
};

}  // namespace engine
