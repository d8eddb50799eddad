#pragma once

#include <cstdint>
#include <string>

// The face a powerup button shows: locked, ready to use, for sale, or earned with an ad.
enum class PowerupButtonState : std::int32_t {
    Locked = 0,
    Normal = 1,
    Purchasable = 2,
    Rewarded = 3,
};

inline std::string PowerupButtonStateName(PowerupButtonState value) {
    switch (value) {
        case PowerupButtonState::Locked:
            return "Locked";
        case PowerupButtonState::Normal:
            return "Normal";
        case PowerupButtonState::Purchasable:
            return "Purchasable";
        case PowerupButtonState::Rewarded:
            return "Rewarded";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
