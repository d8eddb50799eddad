#pragma once

#include <utility>

#include "engine/tween/TweenFunction.h"
#include "engine/tween/TweenValueMath.h"

namespace engine {

// What a value tween drives: a setter fed values between a start and an end.
//  - To: from the value the getter gives when the tween starts, to `target`.
//  - explicit start (FromTo): from `fromValue` instead; no getter is needed.
//  - relative: `target` is an offset from the start value (rotations: a further turn).
//  - reversed (From): plays from the end back to the value the target had when it started.
//  - additive (By): adds its own change since the last frame to whatever the getter gives, so
//    several additive tweens and other code can move one value together.
//  - goal: the end is computed when the tween starts (e.g. a rotation facing a point).
// The start value is read when the tween starts playing, after its delay.
template <TweenValue T>
struct ValueTrack {
    using Math = TweenValueMath<T>;

    // What every frame reads, in the track's first cache line for values of up to 12 bytes.
    TweenFunction<void(const T&)> setter;
    T start = Math::Zero();
    T end = Math::Zero();

    bool additive = false;
    bool hasFrom = false;
    bool relative = false;
    bool reversed = false;
    T applied = Math::Zero();
    TweenFunction<T()> getter;
    TweenFunction<T()> goal;
    T target = Math::Zero();
    T fromValue = Math::Zero();

    void Capture() {
        if (goal) {
            target = goal();
        }
        if constexpr (AdditiveTweenValue<T>) {
            if (additive) {
                start = Math::Zero();
                end = target;
                applied = Math::Zero();
                return;
            }
        }
        T base = hasFrom ? fromValue : getter();
        T other = relative ? Math::Add(base, target) : target;
        start = reversed ? other : base;
        end = reversed ? base : other;
    }

    void Apply(float progress, int cycles) { Apply(progress, cycles, additive); }
    // With `additive` as the track has it, handed in by a frame that keeps a copy beside the
    // timing, so it reads no further than the values.
    void Apply(float progress, int cycles, bool asAdditive) {
        T value = Math::Advance(Math::Lerp(start, end, progress), start, end, cycles);
        if constexpr (AdditiveTweenValue<T>) {
            if (asAdditive) {
                T change = Math::Subtract(value, applied);
                applied = value;
                setter(Math::Add(getter(), change));
                return;
            }
        }
        setter(value);
    }

    float Distance() const { return Math::Distance(start, end); }
};

}  // namespace engine
