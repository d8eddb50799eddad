/*
 * Checks each request, packs it into a track and passes that to Make, which creates it in the
 * current tween manager and wraps the id in a handle. A refused request returns an empty handle
 * instead of throwing. Shakes and punches first build their whole path, in memory lent by the
 * manager, and then share MakeOffset. Owned delayed calls are made by the unowned form and linked
 * afterwards.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine {

// Tells two failures apart: an owner that was never given is a mistake in the call and is logged,
// while one that has already gone gives false without a message.
bool Tween::CheckOwner(const LifeWatch& owner, const char* what) {
    if (!owner.Watching()) {
        Log::Warning(std::string(what) + ": no owner given (the Unowned form starts a tween that " +
                     "belongs to nothing); no tween made");
        return false;
    }
    return owner.Alive();
}

// Needed ahead of Make, where fmax(NaN, 0) gives 0 and would turn a bad duration into an instant
// tween. Negative values pass here and are raised to 0 there.
bool Tween::CheckDuration(float duration, const char* what) {
    if (std::isnan(duration) || std::isinf(duration)) {
        Log::Warning(std::string(what) + ": duration " + std::to_string(duration) +
                     " is not a time; no tween made");
        return false;
    }
    return true;
}

TweenHandle Tween::Make(TweenTrack track, float duration, Ease ease, TimeKind kind) {
    return TweenHandle(
        TweenManager::Current().Create(std::move(track), std::fmax(duration, 0.0f), ease, kind));
}

TweenHandle Tween::ToAlpha(Getter<Color> getter, Setter<Color> setter, float alpha,
                           float duration) {
    // Must be checked before wrapping: the lambdas below are never empty, so the check in
    // MakeValue would pass and an empty getter would be called later.
    if (!getter || !setter) {
        Log::Warning("Tween.ToAlpha: needs a setter and a getter; no tween made");
        return {};
    }
    // The setter lambda needs its own copy of the getter, as it reads the current colour on each
    // write and replaces just the alpha.
    return ToUnowned<float>([getter] { return getter().a; },
                            [getter, setter](const float& a) { setter(getter().WithAlpha(a)); },
                            alpha, duration);
}

// Checks nothing itself, so callers must have tested the duration and both functions. As the
// template's body is in this .cpp, a new value type needs its caller here too.
template <typename T>
TweenHandle Tween::MakeOffset(Getter<T> getter, Setter<T> setter, float duration, OffsetPath path,
                              bool snapping) {
    OffsetTrack<T> track;
    track.getter = std::move(getter);
    track.setter = std::move(setter);
    track.path = std::move(path);
    track.snapping = snapping;
    return Make(std::move(track), duration, Ease::OutQuad, TimeKind::Game);
}

namespace {

// Memory of a released shake or punch with room for this one's swings.
std::vector<Vector3> LentSwings(float duration, float vibrato) {
    return TweenManager::Current().SpareSwings(
        static_cast<std::size_t>(OffsetPath::SwingCount(duration, vibrato)));
}

// Stricter than CheckDuration: 0 and negatives are refused as well, without a warning. NaN fails
// the comparison and infinity fails isfinite.
bool Playable(float duration) {
    return duration > 0.0f && std::isfinite(duration);
}

template <typename G, typename S>
bool HasTarget(const G& getter, const S& setter, const char* what) {
    if (!getter || !setter) {
        Log::Warning(std::string(what) + ": needs a setter and a getter; no tween made");
        return false;
    }
    return true;
}

}  // namespace

TweenHandle Tween::Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                         const ShakeSettings& settings) {
    // The duration is tested first, so a refused one logs nothing even if the getter is missing.
    // Both tests come before any swing memory is borrowed.
    if (!Playable(duration) || !HasTarget(getter, setter, "Tween.Shake")) {
        return {};
    }
    // Snapping goes to the track, not the path, because the sum is what gets rounded: rest 0.4
    // plus offset 0.3 is set as 1.
    return MakeOffset<Vector3>(
        std::move(getter), std::move(setter), duration,
        OffsetPath::Shake(duration, settings, LentSwings(duration, settings.vibrato)),
        settings.snapping);
}

TweenHandle Tween::ShakeRotation(Getter<Quaternion> getter, Setter<Quaternion> setter,
                                 float duration, const ShakeSettings& settings) {
    if (!Playable(duration) || !HasTarget(getter, setter, "Tween.ShakeRotation")) {
        return {};
    }
    // The path is the same Vector3 kind as for positions; the Quaternion track turns each sample
    // into a rotation, and snapping rounds its degrees rather than the result.
    return MakeOffset<Quaternion>(
        std::move(getter), std::move(setter), duration,
        OffsetPath::Shake(duration, settings, LentSwings(duration, settings.vibrato)),
        settings.snapping);
}

TweenHandle Tween::Punch(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                         const PunchSettings& settings) {
    if (!Playable(duration) || !HasTarget(getter, setter, "Tween.Punch")) {
        return {};
    }
    return MakeOffset<Vector3>(
        std::move(getter), std::move(setter), duration,
        OffsetPath::Punch(duration, settings, LentSwings(duration, settings.vibrato)),
        settings.snapping);
}

TweenHandle Tween::PunchRotation(Getter<Quaternion> getter, Setter<Quaternion> setter,
                                 float duration, const PunchSettings& settings) {
    if (!Playable(duration) || !HasTarget(getter, setter, "Tween.PunchRotation")) {
        return {};
    }
    return MakeOffset<Quaternion>(
        std::move(getter), std::move(setter), duration,
        OffsetPath::Punch(duration, settings, LentSwings(duration, settings.vibrato)),
        settings.snapping);
}

SequenceHandle Tween::Sequence() {
    return SequenceHandle(TweenManager::Current().CreateSequence());
}

TweenHandle Tween::DelayedCall(LifeWatch owner, float seconds, Action action, TimeKind kind) {
    if (!CheckOwner(owner, "Tween.DelayedCall")) {
        return {};
    }
    // The owner is moved only here, after the check has used it. An empty action or bad time is
    // caught inside the unowned form.
    return DelayedCallUnowned(seconds, std::move(action), kind).SetLink(std::move(owner));
}

TweenHandle Tween::DelayedCallUnowned(float seconds, Action action, TimeKind kind) {
    if (!action) {
        Log::Warning("Tween.DelayedCall: no action given; nothing scheduled");
        return {};
    }
    if (!CheckDuration(seconds, "Tween.DelayedCall")) {
        return {};
    }
    // The action travels in the track as its only content, and the wait is the tween's duration,
    // so a negative one becomes 0.
    return Make(CallTrack{std::move(action)}, seconds, Ease::Linear, kind);
}

}  // namespace engine
