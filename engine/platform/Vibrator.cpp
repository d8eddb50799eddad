/*
 * Guards the vibration request: a length of zero or less, or an amplitude outside the limits, is
 * logged and dropped before StartVibrating, so implementations need no range checks.
 */
#include "engine/platform/Vibrator.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void Vibrator::Vibrate(int milliseconds, int amplitude) {
    if (milliseconds <= 0) {
        Log::Warning("Vibration of " + std::to_string(milliseconds) + " ms refused");
        return;
    }
    if (amplitude < MinAmplitude || amplitude > MaxAmplitude) {
        Log::Warning("Vibration amplitude " + std::to_string(amplitude) +
                     " refused; it must be 1 to 255");
        return;
    }
    StartVibrating(milliseconds, amplitude);
}

}  // namespace engine
