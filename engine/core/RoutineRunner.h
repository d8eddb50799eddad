#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineTask.h"

namespace engine {

class Behaviour;

// Runs the routines of all behaviours: resumes each in its phase of the frame, in start order.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle& handle, const Behaviour& owner);
    void StopAll(Behaviour& owner);

    // The routine phase: NextFrame, WaitUntil, Seconds and RealSeconds that are due.
    void ResumeDue();
    // After render: EndOfFrame waits of this frame.
    void ResumeEndOfFrame();

private:
    void Resume(RoutineTask& task);
    void End(RoutineTask& task);
    static void ReleaseFrame(RoutineTask& task);
    bool Due(RoutineTask& task, std::int64_t frame);
    void Compact();

    std::vector<std::shared_ptr<RoutineTask>> tasks;
    std::int64_t endOfFramePassed = 0;
    bool hasEnded = false;
};

}  // namespace engine
