#pragma once

#include <functional>

namespace engine {

// A delayed call: the action runs at the end of every cycle (before OnStepComplete), so a
// looping delayed call is a repeating timer.
struct CallTrack {
    std::function<void()> action;
};

}  // namespace engine
