#pragma once

#include "engine/tween/TweenFunction.h"

namespace engine {

// A delayed call: the action runs at the end of every cycle (before OnStepComplete), so a
// looping delayed call is a repeating timer.
struct CallTrack {
    TweenFunction<void()> action;
};

}  // namespace engine
