#pragma once

#include <cstdint>
#include <string>

// The three powerups, in the order the store and the buttons list them.
enum class Powerup : std::int32_t {
    Pass = 0,
    Slots = 1,
    Swap = 2,
};

inline constexpr std::int32_t PowerupCount = 3;

// The value's name as keys use it; the number for a value outside the list.
inline std::string PowerupName(Powerup value) {
    switch (value) {
        case Powerup::Pass:
            return "Pass";
        case Powerup::Slots:
            return "Slots";
        case Powerup::Swap:
            return "Swap";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
