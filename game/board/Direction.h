#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The side of a cell; also the side of a spawner cell on which its building stands.
enum class Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

inline constexpr std::array<std::string_view, 4> DirectionNames{"Up", "Down", "Left", "Right"};

inline constexpr std::string_view NameOf(Direction direction) {
    auto index = static_cast<std::size_t>(direction);
    return index < DirectionNames.size() ? DirectionNames[index] : std::string_view();
}

inline constexpr std::optional<Direction> ParseDirection(std::string_view name) {
    for (std::size_t i = 0; i < DirectionNames.size(); ++i) {
        if (DirectionNames[i] == name) {
            return static_cast<Direction>(i);
        }
    }
    return std::nullopt;
}
