/*
 * Applies options to a record's track through one visitor, which runs a function on tracks with a
 * `reversed` member and returns false for the rest, so the setters warn and change nothing.
 */
#include "engine/tween/TweenRecord.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

template <typename Fn>
bool ForValueTrack(TweenTrack& track, Fn&& fn) {
    return std::visit(
        [&](auto& t) {
            if constexpr (requires { t.reversed; }) {
                fn(t);
                return true;
            } else {
                return false;
            }
        },
        track);
}

}  // namespace

void TweenRecord::SetRelative(bool value) {
    if (!ForValueTrack(track, [&](auto& t) { t.relative = value; })) {
        Log::Warning("SetRelative applies to value tweens only; ignored");
    }
}

void TweenRecord::SetReversed() {
    if (!ForValueTrack(track, [](auto& t) { t.reversed = true; })) {
        Log::Warning("From applies to value tweens only; ignored");
    }
}

void TweenRecord::SetSpeedBased(bool value) {
    // The empty function only tests the track's type; the flag itself lives in the record, not the
    // track.
    if (!ForValueTrack(track, [](auto&) {})) {
        Log::Warning("SetSpeedBased applies to value tweens only; ignored");
        return;
    }
    speedBased = value;
}

}  // namespace engine
