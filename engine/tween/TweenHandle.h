#pragma once

#include "engine/tween/TweenControl.h"

namespace engine {

// A handle to a tween, delayed call, shake or punch. Default-constructed it names nothing.
class TweenHandle : public TweenControl<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenControl(id) {}

    // The end value is an offset from the start value (a further turn for rotations).
    TweenHandle& SetRelative(bool relative = true) {
        return Configure([&](TweenRecord& r) { r.SetRelative(relative); });
    }
    // Plays from the end value back to the value the target has when the tween starts.
    TweenHandle& From() {
        return Configure([](TweenRecord& r) { r.SetReversed(); });
    }
    // The duration given is a speed in units (degrees for rotations) per second.
    TweenHandle& SetSpeedBased(bool speedBased = true) {
        return Configure([&](TweenRecord& r) { r.SetSpeedBased(speedBased); });
    }
};

}  // namespace engine
