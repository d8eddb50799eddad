/*
 * Gives the kinds of chest reward fixed numbers and turns their exact, case-sensitive names back
 * into them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What one line of a chest's reward table pays.
enum class RewardType : std::int32_t {
    Empty = 0,
    BasicCurrency = 1,
    Powerup = 2,
    Gems = 3,
};

// Unknown text gives nothing, so a caller can tell it apart from a real Empty.
inline std::optional<RewardType> ParseRewardType(std::string_view name) {
    if (name == "Empty") {
        return RewardType::Empty;
    }
    if (name == "BasicCurrency") {
        return RewardType::BasicCurrency;
    }
    if (name == "Powerup") {
        return RewardType::Powerup;
    }
    if (name == "Gems") {
        return RewardType::Gems;
    }
    return std::nullopt;
}
