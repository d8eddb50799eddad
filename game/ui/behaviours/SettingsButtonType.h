#pragma once

#include <cstdint>

// Which setting a switch of the settings panel controls.
enum class SettingsButtonType : std::int32_t {
    Sound = 0,
    Haptics = 1,
    ColorBlindMarkers = 2,
};
