#pragma once

#include <cstdint>
#include <string>

// The car skins of the shop.
enum class SkinType : std::int32_t {
    MatchBox = 0,
    TheGoat = 1,
    TheHook = 2,
    TheFrog = 3,
};

inline constexpr std::int32_t SkinTypeCount = 4;

// The value's name as keys use it; the number for a value outside the list.
inline std::string SkinTypeName(SkinType value) {
    switch (value) {
        case SkinType::MatchBox:
            return "MatchBox";
        case SkinType::TheGoat:
            return "TheGoat";
        case SkinType::TheHook:
            return "TheHook";
        case SkinType::TheFrog:
            return "TheFrog";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
