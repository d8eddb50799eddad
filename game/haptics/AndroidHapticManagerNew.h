#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/Vibrator.h"
#include "game/haptics/VibrationPlatform.h"

// The bridge to the device's vibrator. It asks the platform for the vibrator once, on the first
// vibration; on the desktop that is a game controller's rumble or an SDL haptic device, and
// nothing happens when neither is there. From interface level 26 a vibration is a one-shot
// effect with an amplitude; below it, the legacy call that takes the length alone.
class AndroidHapticManagerNew {
public:
    static constexpr int OneShotApiLevel = 26;
    // Ask for the full strength (or the platform's own when it has no amplitude control).
    static constexpr int DefaultAmplitudeRequest = -1;

    // Null when the platform offers no vibrator service (the bridge asks again next time).
    using PlatformSource = std::function<std::optional<VibrationPlatform>()>;

    // Where the bridge finds its platform; the desktop's unless set. Starts the bridge afresh.
    static void SetPlatformSource(PlatformSource source);

    static void Vibrate(long milliseconds, int amplitude = DefaultAmplitudeRequest,
                        bool cancel = false);

    // The amplitude of a one-shot effect for a requested amplitude.
    static int ChooseAmplitude(int amplitude, int platformDefault, bool hasAmplitudeControl);

    static bool IsInitialized() { return initialized; }

private:
    static void Initialize();
    static std::optional<VibrationPlatform> DesktopPlatform();

    static inline PlatformSource platformSource;
    static inline std::unique_ptr<engine::Vibrator> vibratorService;
    static inline int sdkInt = 0;
    static inline int defaultAmplitude = engine::Vibrator::MaxAmplitude;
    static inline bool initialized = false;
};
