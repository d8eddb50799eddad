/*
 * Turns a vibration request into a call on a vibrator that is fetched when first needed. Vibrate
 * is the way in: it has Initialize fill the shared static state from the platform source, then
 * picks the strength by interface level. Standard and other exceptions end in the log, so callers
 * need no handling of their own.
 */
#include "game/haptics/AndroidHapticManagerNew.h"

#include <climits>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SdlVibrator.h"

// Drops the old vibrator and its settings together, so the next Vibrate initializes from the new
// source. An empty source brings the desktop back.
void AndroidHapticManagerNew::SetPlatformSource(PlatformSource source) {
    platformSource = std::move(source);
    vibratorService.reset();
    sdkInt = 0;
    defaultAmplitude = engine::Vibrator::MaxAmplitude;
    initialized = false;
}

void AndroidHapticManagerNew::Initialize() {
    std::optional<VibrationPlatform> platform =
        platformSource ? platformSource() : DesktopPlatform();
    // Both cases leave initialized false, which keeps Vibrate from using a null vibratorService.
    if (!platform || !platform->vibrator) {
        return;
    }
    vibratorService = std::move(platform->vibrator);
    sdkInt = platform->sdkInt;
    defaultAmplitude = platform->defaultAmplitude;
    initialized = true;
    engine::Log::Info("Vibration component initialized");
}

std::optional<VibrationPlatform> AndroidHapticManagerNew::DesktopPlatform() {
    // Rumble always has a strength, so the desktop counts as a one-shot platform.
    return VibrationPlatform{std::make_unique<engine::SdlVibrator>(), OneShotApiLevel,
                             engine::Vibrator::MaxAmplitude};
}

// With amplitude control, -1 gives full strength and 0 gives the platform's default, or full
// strength if that default is out of range.
int AndroidHapticManagerNew::ChooseAmplitude(int amplitude, int platformDefault,
                                             bool hasAmplitudeControl) {
    constexpr int Full = engine::Vibrator::MaxAmplitude;
    if (!hasAmplitudeControl || amplitude < 0 || amplitude > Full) {
        return Full;
    }
    if (amplitude == 0) {
        const bool usable =
            platformDefault >= engine::Vibrator::MinAmplitude && platformDefault <= Full;
        return usable ? platformDefault : Full;
    }
    return amplitude;
}

void AndroidHapticManagerNew::Vibrate(long milliseconds, int amplitude, bool cancel) {
    try {
        if (!initialized) {
            Initialize();
        }
        if (!initialized || !vibratorService->HasVibrator()) {
            return;
        }
        // Cancelling must come first; afterwards it would stop the new vibration.
        if (cancel) {
            vibratorService->Cancel();
        }
        // Where long is wider than int, INT_MAX + 1 becomes INT_MAX instead of a wrapped value.
        const int length = milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
        if (sdkInt >= OneShotApiLevel) {
            vibratorService->Vibrate(length,
                                     ChooseAmplitude(amplitude, defaultAmplitude,
                                                     vibratorService->HasAmplitudeControl()));
        } else {
            // The legacy call has no amplitude: the motor runs at its one strength.
            vibratorService->Vibrate(length, engine::Vibrator::MaxAmplitude);
        }
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Vibration failed: ") + failure.what());
    } catch (...) {
        engine::Log::Error("Vibration failed");
    }
}
