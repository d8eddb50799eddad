#pragma once

#include <cstdint>
#include <string>

// Where a chest in a slot stands; Locked is only the construction default.
enum class ChestState : std::int32_t {
    Locked = 0,
    Unlocking = 1,
    Unlocked = 2,
};

inline std::string ChestStateName(ChestState value) {
    switch (value) {
        case ChestState::Locked:
            return "Locked";
        case ChestState::Unlocking:
            return "Unlocking";
        case ChestState::Unlocked:
            return "Unlocked";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
