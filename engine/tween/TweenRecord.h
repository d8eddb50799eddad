#pragma once

#include "engine/tween/EaseShape.h"
#include "engine/tween/TweenFunction.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// What one tween drives, kept apart from its TweenClock, its link and its TweenCallbacks. It
// starts a cache line with the track, whose first line holds what a value track's frame reads
// (setter and values); the rest is read only when the clock asks for it: OnUpdate when one was
// set, the shape when the ease takes parameters.
struct alignas(64) TweenRecord {
    using Callback = TweenFunction<void()>;

    TweenTrack track;
    Callback onUpdate;
    EaseShape easeShape;
    bool speedBased = false;

    // Only value tweens read these; others refuse with a warning.
    void SetRelative(bool value);
    void SetReversed();
    void SetSpeedBased(bool value);
};

}  // namespace engine
