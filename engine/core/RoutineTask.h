#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/LifeToken.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// The runner's record of one started routine; nested routines share their root's task.
struct RoutineTask {
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
    Behaviour* owner = nullptr;
    LifeWatch ownerLife;

    Routine::Wait wait = Routine::Wait::None;
    double seconds = 0.0;
    std::function<bool()> until;
    std::int64_t suspendedInFrame = 0;
    std::int64_t endOfFrameTarget = 0;
    double deadline = 0.0;

    bool running = false;  // inside resume(): stopping it now must wait until it suspends
    bool over = false;     // ended, stopped or failed
    bool failed = false;
};

}  // namespace engine
