/*
 * Defines the colours and converts between them and their names, using the enum value as the index
 * into the name table.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Passenger and car colours; Null means no colour (an empty cell).
enum class ColorName : std::int32_t {
    Null = 0,
    PastelRed = 1,
    LightGreen = 2,
    SkyBlue = 3,
    Yellow = 4,
    Orange = 5,
    DeepBlue = 6,
    Violet = 7,
    BabyPink = 8,
    AquaGreen = 9,
    White = 10,
};

inline constexpr int ColorNameCount = 11;

// The order must match the enum values: SkyBlue is 3 and so stands at index 3.
inline constexpr std::array<std::string_view, ColorNameCount> ColorNameNames{
    "Null",     "PastelRed", "LightGreen", "SkyBlue",   "Yellow", "Orange",
    "DeepBlue", "Violet",    "BabyPink",   "AquaGreen", "White"};

// A negative value becomes a huge index in the cast, so it too yields an empty view.
inline constexpr std::string_view NameOf(ColorName color) {
    auto index = static_cast<std::size_t>(color);
    return index < ColorNameNames.size() ? ColorNameNames[index] : std::string_view();
}

inline constexpr std::optional<ColorName> ParseColorName(std::string_view name) {
    for (std::size_t i = 0; i < ColorNameNames.size(); ++i) {
        if (ColorNameNames[i] == name) {
            return static_cast<ColorName>(i);
        }
    }
    return std::nullopt;
}
