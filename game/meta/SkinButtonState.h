#pragma once

#include <cstdint>
#include <string>

// The face of a skin card: worn by the cars, owned, or for sale.
enum class SkinButtonState : std::int32_t {
    Equipped = 0,
    Unlocked = 1,
    Locked = 2,
};

inline std::string SkinButtonStateName(SkinButtonState state) {
    switch (state) {
        case SkinButtonState::Equipped:
            return "Equipped";
        case SkinButtonState::Unlocked:
            return "Unlocked";
        case SkinButtonState::Locked:
            return "Locked";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}
