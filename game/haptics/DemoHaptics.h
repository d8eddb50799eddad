#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

// A test panel whose buttons give the vibration ticks by hand.
class DemoHaptics : public engine::Behaviour {
public:
    // Only this panel reads it; the game's own switch is "HapticsState".
    static constexpr std::string_view VibrationKey = "Vibration";

    void UI_Short();
    void UI_Medium();
    void UI_Heavy();
    // Flips the stored "Vibration" flag between 1 and 0 (1 when never stored).
    void UI_HapticsOnOff();
};
