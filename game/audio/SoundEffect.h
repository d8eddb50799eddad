#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The game's sounds; each value is the index of its clip in the audio manager's list.
enum class SoundEffect : std::int32_t {
    UiGenericButtonClick = 0,
    LevelWinPanel = 1,
    LevelLosePanel = 2,
    LevelNodeSelect = 3,
    PersonSelectCanWalk = 4,
    PersonSelectCannotWalk = 5,
    PersonSitInVehicle = 6,
    VehicleArrival = 7,
    VehicleFull = 8,
    UiItemPopIn = 9,
    UiPanelSlide = 10,
    UiCoinPopIn = 11,
    UiSettingsToggle = 12,
    UiMenuSelect = 13,
    BgmTrack = 14,
    ChestGranted = 15,
    RewardsObtained = 16,
    LevelCompletion = 17,
};

inline constexpr std::int32_t SoundEffectCount = 18;

// The names of the values in order; the sound files carry them too.
inline constexpr std::array<std::string_view, SoundEffectCount> SoundEffectNames{
    "UiGenericButtonClick", "LevelWinPanel",       "LevelLosePanel",
    "LevelNodeSelect",      "PersonSelectCanWalk", "PersonSelectCannotWalk",
    "PersonSitInVehicle",   "VehicleArrival",      "VehicleFull",
    "UiItemPopIn",          "UiPanelSlide",        "UiCoinPopIn",
    "UiSettingsToggle",     "UiMenuSelect",        "BgmTrack",
    "ChestGranted",         "RewardsObtained",     "LevelCompletion"};

// The value's name; the number for a value outside the list.
inline std::string SoundEffectName(SoundEffect effect) {
    const auto index = static_cast<std::int32_t>(effect);
    if (index < 0 || index >= SoundEffectCount) {
        return std::to_string(index);
    }
    return std::string(SoundEffectNames[static_cast<std::size_t>(index)]);
}
