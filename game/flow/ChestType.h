#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Kinds of chest; Empty marks a free slot.
enum class ChestType : std::int32_t {
    Empty = 0,
    Common = 1,
    Rare = 2,
    Legendary = 3,
};

inline constexpr std::int32_t ChestTypeCount = 4;

// The value's name as keys use it; the number for a value outside the list.
inline std::string ChestTypeName(ChestType value) {
    switch (value) {
        case ChestType::Empty:
            return "Empty";
        case ChestType::Common:
            return "Common";
        case ChestType::Rare:
            return "Rare";
        case ChestType::Legendary:
            return "Legendary";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

inline std::optional<ChestType> ParseChestType(std::string_view name) {
    for (std::int32_t i = 0; i < ChestTypeCount; ++i) {
        if (ChestTypeName(static_cast<ChestType>(i)) == name) {
            return static_cast<ChestType>(i);
        }
    }
    return std::nullopt;
}
