#include "engine/tween/TweenRecord.h"

#include <cmath>
#include <limits>
#include <string>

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

double TweenRecord::TotalDuration() const {
    if (Endless()) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(std::fmax(duration, 0.0f)) * Cycles();
}

void TweenRecord::SetEase(Ease value, float overshootOrAmplitude, float periodValue) {
    ease = value;
    overshoot = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : DefaultOvershoot;
    period = std::isfinite(periodValue) ? periodValue : DefaultPeriod;
}

void TweenRecord::SetDelay(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("Tween delay " + std::to_string(seconds) + " is not a time; no delay used");
        seconds = 0.0f;
    }
    delay = seconds;
}

void TweenRecord::SetLoops(int count, LoopType type) {
    loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType = type;
}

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
    if (!ForValueTrack(track, [](auto&) {})) {
        Log::Warning("SetSpeedBased applies to value tweens only; ignored");
        return;
    }
    speedBased = value;
}

}  // namespace engine
