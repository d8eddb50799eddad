#pragma once

#include <cstdint>
#include <string>

// Which guided level a tutorial belongs to.
enum class TutorialMode : std::int32_t {
    None = 0,
    Level01 = 1,
};

inline constexpr std::int32_t TutorialModeCount = 2;

// The value's name as keys use it; the number for a value outside the list.
inline std::string TutorialModeName(TutorialMode value) {
    switch (value) {
        case TutorialMode::None:
            return "None";
        case TutorialMode::Level01:
            return "Level01";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}
