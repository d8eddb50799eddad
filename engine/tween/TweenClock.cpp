/*
 * Derives a tween's whole playing time and brings its delay and loop count into range before
 * storing them.
 */
#include "engine/tween/TweenClock.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {

double TweenClock::TotalDuration() const {
    if (Endless()) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(std::fmax(duration, 0.0f)) * Cycles();
}

void TweenClock::SetDelay(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("Tween delay " + std::to_string(seconds) + " is not a time; no delay used");
        seconds = 0.0f;
    }
    delay = seconds;
}

void TweenClock::SetLoops(int count, LoopType type) {
    // Any negative count is stored as -1 and 0 as 1, so a 0 never gets in here.
    loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType = type;
}

}  // namespace engine
