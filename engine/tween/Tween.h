#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/LifeToken.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/PunchSettings.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/ShakeSettings.h"
#include "engine/tween/TweenFunction.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValueMath.h"

namespace engine {

// Starts tweens in the current runtime's tween manager. A tween moves from the next update on;
// its ease is OutQuad unless set, a sequence's Linear. Getters and setters are called on the main
// thread while the tween plays, so To, FromTo and DelayedCall take the owner the tween dies with;
// the ...Unowned forms are for the rare tween that belongs to nothing.
class Tween {
public:
    template <typename T>
    using Getter = std::type_identity_t<TweenFunction<T()>>;
    template <typename T>
    using Setter = std::type_identity_t<TweenFunction<void(const T&)>>;
    using Action = TweenFunction<void()>;

    // From the value the getter gives when the tween starts, to `end`. The tween belongs to
    // `owner` and ends, calling nothing, once it is gone; one without an owner is refused.
    template <TweenValue T>
    static TweenHandle To(LifeWatch owner, Getter<T> getter, Setter<T> setter, T end,
                          float duration) {
        if (!CheckOwner(owner, "Tween.To")) {
            return {};
        }
        return ToUnowned<T>(std::move(getter), std::move(setter), end, duration)
            .SetLink(std::move(owner));
    }
    // A tween that belongs to no object; it still ends with the runtime.
    template <TweenValue T>
    static TweenHandle ToUnowned(Getter<T> getter, Setter<T> setter, T end, float duration) {
        ValueTrack<T> track;
        track.target = end;
        return MakeValue(std::move(getter), std::move(setter), std::move(track), duration, true);
    }
    // From `start` to `end`; needs no getter. Owned as To is.
    template <TweenValue T>
    static TweenHandle FromTo(LifeWatch owner, Setter<T> setter, T start, T end, float duration) {
        if (!CheckOwner(owner, "Tween.FromTo")) {
            return {};
        }
        return FromToUnowned<T>(std::move(setter), start, end, duration).SetLink(std::move(owner));
    }
    template <TweenValue T>
    static TweenHandle FromToUnowned(Setter<T> setter, T start, T end, float duration) {
        ValueTrack<T> track;
        track.target = end;
        track.fromValue = start;
        track.hasFrom = true;
        return MakeValue(nullptr, std::move(setter), std::move(track), duration, false);
    }
    // Adds `change` over the duration to whatever the value is meanwhile, so additive tweens
    // (and other code) can move one value together.
    template <AdditiveTweenValue T>
    static TweenHandle By(Getter<T> getter, Setter<T> setter, T change, float duration) {
        ValueTrack<T> track;
        track.target = change;
        track.additive = true;
        return MakeValue(std::move(getter), std::move(setter), std::move(track), duration, true);
    }
    // To an end computed when the tween starts (after its delay).
    template <TweenValue T>
    static TweenHandle ToGoal(Getter<T> getter, Setter<T> setter, Getter<T> goal, float duration) {
        if (!goal) {
            Log::Warning("Tween.ToGoal: no goal given; no tween made");
            return {};
        }
        ValueTrack<T> track;
        track.goal = std::move(goal);
        return MakeValue(std::move(getter), std::move(setter), std::move(track), duration, true);
    }
    // The alpha of a colour, leaving red, green and blue as they are meanwhile.
    static TweenHandle ToAlpha(Getter<Color> getter, Setter<Color> setter, float alpha,
                               float duration);

    // Shakes and punches end exactly on the value the target had when they started. A duration
    // that is not above 0 makes none (the handle is inactive).
    static TweenHandle Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                             const ShakeSettings& settings);
    // Strength in Euler degrees, turning after the rest rotation.
    static TweenHandle ShakeRotation(Getter<Quaternion> getter, Setter<Quaternion> setter,
                                     float duration, const ShakeSettings& settings);
    static TweenHandle Punch(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                             const PunchSettings& settings);
    static TweenHandle PunchRotation(Getter<Quaternion> getter, Setter<Quaternion> setter,
                                     float duration, const PunchSettings& settings);

    static SequenceHandle Sequence();
    // Calls `action` after `seconds`, on real time (ignoring the time scale) unless told
    // otherwise. Completing it calls the action at once; killing it never does. With loops it
    // repeats: the action runs every `seconds`. Owned as To is.
    static TweenHandle DelayedCall(LifeWatch owner, float seconds, Action action,
                                   TimeKind kind = TimeKind::Real);
    // A delayed call that belongs to no object; it still ends with the runtime.
    static TweenHandle DelayedCallUnowned(float seconds, Action action,
                                          TimeKind kind = TimeKind::Real);

    static int KillAll(bool complete = false) { return TweenManager::Current().KillAll(complete); }
    static std::size_t ActiveCount() { return TweenManager::Current().ActiveCount(); }

private:
    // An owner must be given; one already gone makes no tween.
    static bool CheckOwner(const LifeWatch& owner, const char* what);
    // A negative duration counts as 0; a duration that is not a number is refused.
    static bool CheckDuration(float duration, const char* what);
    static TweenHandle Make(TweenTrack track, float duration, Ease ease, TimeKind kind);

    template <TweenValue T>
    static TweenHandle MakeValue(Getter<T> getter, Setter<T> setter, ValueTrack<T> track,
                                 float duration, bool needsGetter) {
        if (!setter || (needsGetter && !getter)) {
            Log::Warning("Tween: a value tween needs a setter and a getter; no tween made");
            return {};
        }
        if (!CheckDuration(duration, "Tween")) {
            return {};
        }
        track.getter = std::move(getter);
        track.setter = std::move(setter);
        return Make(std::move(track), duration, Ease::OutQuad, TimeKind::Game);
    }

    template <typename T>
    static TweenHandle MakeOffset(Getter<T> getter, Setter<T> setter, float duration,
                                  OffsetPath path, bool snapping);
};

}  // namespace engine
