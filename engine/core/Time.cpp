/*
 * Guards the two time settings that a game can change: a refused value logs a warning and leaves
 * the old one in force.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    // NaN compares false with 0, so only the isfinite test keeps it out.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Time scale " + std::to_string(scale) + " refused: it must be 0 or more");
        return;
    }
    state.timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Warning("Maximum delta time " + std::to_string(seconds) +
                     " refused: it must be more than 0");
        return;
    }
    state.maximumDeltaTime = seconds;
}

}  // namespace engine
