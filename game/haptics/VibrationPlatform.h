#pragma once

#include <memory>

#include "engine/platform/Vibrator.h"

// What the vibration bridge learns from the platform once: its vibrator, its interface level
// and the amplitude an amplitude of 0 stands for.
struct VibrationPlatform {
    std::unique_ptr<engine::Vibrator> vibrator;
    int sdkInt = 0;
    // Android reports -1 here ("the device's own strength"); anything outside 1..255 plays at
    // full strength.
    int defaultAmplitude = engine::Vibrator::MaxAmplitude;
};
