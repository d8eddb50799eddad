#pragma once

#include "engine/tween/TweenFunction.h"

namespace engine {

// The callbacks of a tween that run only at the moments they name, kept out of the record the
// frame reads (OnUpdate lives there).
struct TweenCallbacks {
    using Callback = TweenFunction<void()>;

    Callback onStart;
    Callback onPlay;
    Callback onStepComplete;
    Callback onComplete;
    Callback onKill;
};

}  // namespace engine
